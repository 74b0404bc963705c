// Devices with a problem code, ranked by whether they are the product's,
// and whether the scanner is there at all.
//
// A device of the product (the scanner, its probes and accessories by the
// vendor and product ids and names the configuration lists, and the
// controller and hubs the scanner hangs on) with a problem is critical; any
// other device's problem is a warning, except that without any scanner a
// problem under "Other devices" or on a controller or hub is critical: a
// scanner without its driver shows there under a generic name.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "triage/finding/finding_list.h"
#include "triage/rules/scan_line.h"

namespace triage {

class DeviceRules {
 public:
  void Feed(const ScanLine& line);
  // `listingsComplete`: the report went past the imaging devices, so a
  // scanner not seen is not there.
  void Finish(bool listingsComplete, FindingList& findings);

 private:
  struct Problem {
    QuotedLine device;
    QuotedLine status;
    Section section;
    std::string title;
  };
  void ListingLine(const ScanLine& line);
  void TreeLine(const ScanLine& line, std::string_view trimmed);
  bool IsProductDevice(const std::string& deviceLine, Section section) const;

  std::optional<QuotedLine> device_;  // the last device line of a listing
  std::optional<QuotedLine> usbHeader_;
  std::vector<Problem> problems_;
  // The USB tree's controller and hubs above the current port, by level.
  std::vector<std::string> path_;
  std::set<std::string> scannerPath_;  // descriptions of the scanner's controller and hubs
  bool scannerFound_ = false;
};

}  // namespace triage
