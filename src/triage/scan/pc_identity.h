// Who a report is of and when: read line by line from its first sections.
// A PC is the MAC addresses of its network adapters that stay in it
// (globally administered, not wireless, virtual or USB), sorted; the
// scanner's USB serial string is kept beside them: it names the scanner,
// which may move from PC to PC.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "triage/layout/report_texts.h"

namespace triage {

struct PcIdentity {
  std::string date;             // "2020-04-24 08:46:30", empty when missing
  std::vector<std::string> macs;  // identifying only; NormalizedMac, sorted, no repeats
  std::string scannerSerial;
  std::string os;               // the product-name line's value
  std::string productVersion;   // of the product in the installed software

  // The MAC addresses joined with ","; "unidentified" without any.
  std::string Pc() const;
};

class PcIdentityReader {
 public:
  void Feed(std::string_view line, Section section);
  // Everything it reads stands before the running processes.
  bool done(Section section) const { return section >= Section::kProcesses; }
  PcIdentity Take();

 private:
  PcIdentity identity_;
  bool inNetwork_ = false;
};

// The value of "SerialNumber[nn]=" on a USB device line of the scanner's
// vendor; empty otherwise.
std::string ScannerSerialOf(std::string_view usbLine);

// The MAC address of a WMI network line (" -> address"); empty otherwise.
std::string_view NetworkMacOf(std::string_view line);

// Six hexadecimal pairs apart by ':' or '-', in either case, as
// "A4:BB:6D:12:34:56"; empty for anything else.
std::string NormalizedMac(std::string_view text);

// Whether the adapter's MAC address tells its PC: globally administered
// (bit 0x02 of its first byte clear) and its description naming no
// adapter of config::kTransientAdapterWords. `mac` is normalized.
bool IdentifiesPc(const std::string& mac, std::string_view description);

extern const char kUnidentifiedPc[];

}  // namespace triage

#include <cstdint>

#include "triage/layout/report_layout.h"
#include "triage/layout/section_tracker.h"

namespace triage {

// A report's identity from its lines as they are read, each with its number.
class PcIdentityLines {
 public:
  PcIdentityLines() = default;
  PcIdentityLines(const PcIdentityLines&) = delete;
  PcIdentityLines& operator=(const PcIdentityLines&) = delete;

  void Feed(uint64_t number, std::string_view line);
  // Nothing it reads stands after the running processes.
  bool done() const { return done_; }
  PcIdentity Take() { return identity_.Take(); }

 private:
  // What it reads stands before the event logs, whose frames alone need
  // the report's layout.
  const ReportLayout noEventLogs_{};
  SectionTracker tracker_{noEventLogs_};
  PcIdentityReader identity_;
  bool done_ = false;
};

// Reads a report's identity from its file (up to the running processes).
// Throws TriageError when it cannot be read.
PcIdentity ReadPcIdentity(const std::string& path);
// The same of a report held in memory (a mail's part).
PcIdentity PcIdentityOfText(std::string_view text);

}  // namespace triage
