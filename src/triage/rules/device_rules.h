// Devices with a problem code, ranked by whether they are the product's,
// and whether the scanner is there at all.
//
// A device of the product (the scanner, its probes and accessories by the
// vendor and product ids the configuration lists, and the controller and
// hubs the scanner hangs on) with a problem is critical; any other device's
// problem is a warning, except that without any scanner a problem under
// "Other devices" or on a controller or hub is critical: a scanner without
// its driver shows there under a generic name. A name alone makes a device
// the product's only when its line has no hardware id: another maker's
// device may be named after the same words.
//
// A report whose USB section is missing or empty (no controller, no tree
// line) cannot tell whether the scanner is there: that is said, with the
// probe the imaging devices list, rather than a missing scanner.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "triage/finding/finding_list.h"
#include "triage/records/device_record.h"
#include "triage/records/usb_node.h"
#include "triage/rules/scan_line.h"

namespace triage {

class DeviceRules {
 public:
  void Feed(const ScanLine& line);
  // `listingsComplete`: the report went past the imaging devices, so a
  // scanner not seen is not there.
  void Finish(bool listingsComplete, FindingList& findings);

 private:
  // A device line's record, kept beside the line it was read from.
  struct DeviceFacts {
    std::string description, hardwareId, vendorId, productId;
    DeviceRecord View() const {
      DeviceRecord record;
      record.description = description;
      record.hardwareId = hardwareId;
      record.vendorId = vendorId;
      record.productId = productId;
      return record;
    }
  };
  struct Problem {
    QuotedLine device;
    QuotedLine status;
    Section section;
    std::string title;
    DeviceFacts facts;
    std::string codeText;
    std::string name;
    std::optional<uint32_t> code;
  };
  void ListingLine(const ScanLine& line);
  void TreeLine(const UsbNode& node);
  bool IsProductDevice(const Problem& problem) const;
  void UsbUnseen(FindingList& findings) const;

  std::optional<QuotedLine> device_;  // the last device line of a listing
  std::optional<DeviceFacts> record_;  // and its record
  std::optional<QuotedLine> usbHeader_;
  std::vector<Problem> problems_;
  // The USB tree's controller and hubs above the current port, by level.
  std::vector<std::string> path_;
  std::set<std::string> scannerPath_;  // descriptions of the scanner's controller and hubs
  bool scannerFound_ = false;
  uint64_t controllerLines_ = 0;  // device lines of the USB section
  uint64_t treeLines_ = 0;
  std::optional<QuotedLine> firstListingLine_;
  std::string firstListingTitle_;
  std::optional<QuotedLine> imagingProbe_;  // the first probe the imaging devices list
  std::string imagingProbeName_;
};

}  // namespace triage
