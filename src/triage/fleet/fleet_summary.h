// The fleet table: each finding code with the number of reports and of PCs
// it appears in, its first and last report date and an example, then the
// PCs. One report is held at a time; what grows is one entry per code and
// per PC.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <unordered_set>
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

  void Add(const std::string& file, const PcIdentity& identity, const TriageResult& result);
  void AddUnreadable() { ++unreadable_; }
  void Print(uint64_t skippedFiles, std::ostream& out) const;

 private:
  struct CodeRow {
    Severity severity = Severity::kInfo;
    uint64_t reports = 0;
    std::unordered_set<std::string> pcs;
    std::string first, last, example;
  };
  struct PcRow {
    std::string serial;
    uint64_t reports = 0;
    std::string first, last;
  };
  std::string Shown(const std::string& value) const;
  std::string Printable(const std::string& reportText) const;

  const PseudonymTable* pseudonyms_;
  CodePage codePage_;
  std::map<std::string, CodeRow> codes_;
  std::map<std::string, PcRow> pcs_;
  uint64_t reports_ = 0;
  uint64_t unreadable_ = 0;
};

// Summarises the reports; returns the exit code (2 when one could not be
// read). Under redaction, with the copies' table and their names (per
// report; empty for one not copied), which the examples then give.
int PrintFleetSummary(const std::vector<std::string>& reports, uint64_t skippedFiles,
                      const PseudonymTable* pseudonyms, const std::vector<std::string>* copies,
                      const CodePage& codePage, std::ostream& out, std::ostream& err);

}  // namespace triage
