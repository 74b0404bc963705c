// The fleet table: each finding code and severity with the number of
// reports and of PCs it appears in, its first and last report date and an
// example, then the PCs. One report is held at a time; what grows is one
// entry per code, per PC and per MAC address, and the digest of each report
// read, so that a copy of a report in another folder counts once.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "triage/input/code_page.h"
#include "triage/scan/pc_identity.h"
#include "triage/fleet/pseudonym_table.h"
#include "triage/scan/triage.h"

namespace triage {

class FleetSummary {
 public:
  // With a table, MAC addresses and serials are shown by their pseudonyms.
  // Report texts are shown converted from `codePage`.
  FleetSummary(const PseudonymTable* pseudonyms, const CodePage& codePage)
      : pseudonyms_(pseudonyms), codePage_(codePage) {}

  // Whether a report of these bytes (its SHA-256 in hexadecimal) was added
  // before; if so,
  // it is counted as a copy.
  bool IsCopy(const std::string& digest);
  void Add(const std::string& file, const std::string& digest, const PcIdentity& identity,
           const TriageResult& result);
  void AddUnreadable() { ++unreadable_; }
  void Print(uint64_t skippedFiles, std::ostream& out);

 private:
  struct CodeRow {
    uint64_t reports = 0;
    std::set<size_t> pcs;  // PCs as they were when counted; joined at the end
    std::string first, last, example;
  };
  // A PC: the reports that share an identifying MAC address, however long
  // the chain. Merged PCs point at the one they joined.
  struct Pc {
    size_t joined;
    std::set<std::string> macs, serials;
    uint64_t reports = 0;
    std::string first, last;
  };
  struct Unidentified {
    uint64_t reports = 0;
    std::string first, last;
  };
  size_t PcOf(const std::vector<std::string>& macs);
  size_t Root(size_t pc);
  std::string Shown(const std::string& value) const;

  const PseudonymTable* pseudonyms_;
  CodePage codePage_;
  std::map<std::pair<std::string, Severity>, CodeRow> codes_;
  std::vector<Pc> pcs_;
  std::map<std::string, size_t> pcOfMac_;
  std::map<std::string, Unidentified> unidentified_;  // by the scanner's serial
  // The digests' bytes, a tenth of what their text and its string take.
  struct DigestHash {
    size_t operator()(const std::array<unsigned char, 32>& digest) const;
  };
  std::unordered_set<std::array<unsigned char, 32>, DigestHash> digests_;
  uint64_t reports_ = 0;
  uint64_t copies_ = 0;
  uint64_t unreadable_ = 0;
};

// The fleet table of reports given one at a time, in their order.
class FleetSummaryReading {
 public:
  // Messages of reports that cannot be triaged go to `err`.
  FleetSummaryReading(const PseudonymTable* pseudonyms, const CodePage& codePage,
                      std::ostream& err)
      : summary_(pseudonyms, codePage), err_(err) {}
  // Triages the report at `path`, named `shown` in the table; from `bytes`,
  // the file's, when given.
  void Read(const std::string& path, const std::string& shown, const std::string* bytes);
  // Prints the table; returns the exit code: 2 when a report could not be
  // read, else 1 when a finding is critical, else 0.
  int Print(uint64_t skippedFiles, std::ostream& out);

 private:
  FleetSummary summary_;
  std::ostream& err_;
  bool unreadable_ = false, critical_ = false;
};

}  // namespace triage
