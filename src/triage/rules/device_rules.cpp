#include "triage/rules/device_rules.h"

#include "config/product_devices.h"
#include "triage/finding/finding_codes.h"
#include "triage/layout/report_steps.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

constexpr size_t kProblemsKept = 256;
constexpr size_t kPathNamesKept = 64;

bool IsListing(Section section) {
  return section == Section::kUsbControllers || section == Section::kMediaDevices ||
         section == Section::kImagingDevices || section == Section::kOtherDevices;
}

// A hardware id of a listed device names "VID_xxxx&PID_yyyy".
const config::ProductUsbDevice* ListedProductDevice(const DeviceRecord& record) {
  for (const config::ProductUsbDevice& device : config::kProductUsbDevices)
    if (record.vendorId == device.vendorId && record.productId == device.productId) return &device;
  return nullptr;
}

bool NamesTheProduct(std::string_view description) {
  for (const char* name : config::kProductDeviceNames)
    if (description.find(name) != std::string_view::npos) return true;
  return false;
}

// The product's by its ids, or, for a line without a hardware id, by its
// name.
bool ProductByIdOrName(const DeviceRecord& record, bool scannerOnly) {
  if (const config::ProductUsbDevice* device = ListedProductDevice(record))
    return device->scanner || !scannerOnly;
  return record.hardwareId.empty() && NamesTheProduct(record.description);
}


}  // namespace

void DeviceRules::Feed(const ScanLine& line) {
  if (!IsListing(line.section)) return;
  if (!firstListingLine_) {
    firstListingLine_ = line.Quote();
    firstListingTitle_ = line.title;
  }
  if (line.section == Section::kUsbControllers && !usbHeader_) usbHeader_ = line.Quote();
  if (line.section == Section::kUsbControllers) {
    if (const std::optional<UsbNode> node = ParseUsbNode(line.text)) {
      TreeLine(*node);
      return;
    }
  }
  ListingLine(line);
}

void DeviceRules::ListingLine(const ScanLine& line) {
  if (const std::optional<DeviceProblemRecord> problem = ParseDeviceProblem(line.text)) {
    if (device_ && problems_.size() < kProblemsKept)
      problems_.push_back(Problem{*device_, line.Quote(), line.section, line.title, *record_,
                                  std::string(problem->codeText), std::string(problem->name),
                                  problem->code});
    device_.reset();
    return;
  }
  const std::optional<DeviceRecord> record = ParseDeviceLine(line.text);
  // A cut line may have lost its fields.
  if (!record || (!line.cut && !record->hasFields)) {
    device_.reset();
    return;
  }
  device_ = line.Quote();
  record_ = DeviceFacts{std::string(record->description), std::string(record->hardwareId),
                        record->vendorId, record->productId};
  // The section's header line has no fields.
  if (line.section == Section::kUsbControllers && record->hasFields) ++controllerLines_;
  if (line.section == Section::kImagingDevices && ProductByIdOrName(*record, true)) {
    scannerFound_ = true;
    if (!imagingProbe_) {
      imagingProbe_ = line.Quote();
      imagingProbeName_ = std::string(record->description);
    }
  }
}

void DeviceRules::TreeLine(const UsbNode& node) {
  ++treeLines_;
  if (node.kind == UsbNode::Kind::kRootHub) {
    path_.assign(1, std::string(node.name));
    return;
  }
  // A port of level L stands (L + 1) units in; its hub is path_[L].
  const size_t level = node.level;
  if (level == 0 || path_.empty()) return;
  if (path_.size() > level) path_.resize(level);
  if (node.kind == UsbNode::Kind::kHub) {
    if (path_.size() < kPathNamesKept) path_.push_back(std::string(node.name));
    return;
  }
  for (const config::ProductUsbDevice& device : config::kProductUsbDevices) {
    if (!device.scanner || node.vendorId != device.vendorId || node.productId != device.productId)
      continue;
    scannerFound_ = true;
    for (const std::string& name : path_)
      if (scannerPath_.size() < kPathNamesKept) scannerPath_.insert(name);
  }
}

bool DeviceRules::IsProductDevice(const Problem& problem) const {
  const DeviceFacts& facts = problem.facts;
  if (ProductByIdOrName(facts.View(), false)) return true;
  return problem.section == Section::kUsbControllers && scannerPath_.count(facts.description) > 0;
}

void DeviceRules::UsbUnseen(FindingList& findings) const {
  // The finding stands at the USB section's header, or, without one, at
  // the probe the imaging devices list or where the USB section would be.
  std::vector<QuotedLine> lines;
  std::string title;
  if (usbHeader_) {
    lines.push_back(*usbHeader_);
    title = SectionTitle(Section::kUsbControllers);
  }
  if (imagingProbe_) {
    lines.push_back(*imagingProbe_);
    if (title.empty()) title = SectionTitle(Section::kImagingDevices);
  }
  if (lines.empty() && firstListingLine_) {
    lines.push_back(*firstListingLine_);
    title = firstListingTitle_;
  }
  std::string message = usbHeader_ ? "USB could not be read: the USB section lists no controller "
                                     "and no USB tree"
                                   : "USB could not be read: the report has no USB section";
  if (imagingProbe_)
    message += "; the scanner is seen among the imaging devices only, as " +
               imagingProbeName_ + ".";
  else
    message += ", and the imaging devices list no scanner: whether it is connected is not known.";
  findings.Add(codes::kScannerUnseen, Severity::kWarning, std::move(title), std::move(message),
               std::move(lines));
}

void DeviceRules::Finish(bool listingsComplete, FindingList& findings) {
  for (Problem& problem : problems_) {
    const bool product = IsProductDevice(problem);
    // A scanner without its driver shows under a generic name.
    const bool maybeScanner =
        !scannerFound_ && (problem.section == Section::kOtherDevices ||
                           problem.section == Section::kUsbControllers);
    const Severity severity = product || maybeScanner ? Severity::kCritical : Severity::kWarning;
    FindingFacts facts;
    facts.deviceId = problem.facts.hardwareId;
    facts.problemCode = problem.code;
    std::string message = problem.facts.description + ": " + "problem code " +
                          problem.codeText +
                          (problem.name.empty() ? "" : " (" + problem.name + ")") +
                          (product ? ", a device of the product."
                                   : maybeScanner ? ", possibly the scanner without its driver."
                                                  : ".");
    findings.Add(codes::kDeviceProblem, severity, problem.title, std::move(message),
                 {std::move(problem.device), std::move(problem.status)}, std::move(facts));
  }
  problems_.clear();
  const bool usbRead = usbHeader_ && (controllerLines_ > 0 || treeLines_ > 0);
  if (listingsComplete && !usbRead)
    UsbUnseen(findings);
  else if (listingsComplete && !scannerFound_)
    findings.Add(codes::kScannerMissing, Severity::kCritical, SectionTitle(Section::kUsbControllers),
                 "Scanner not connected or not enumerated: no scanner device in the USB tree or "
                 "the imaging devices.",
                 {*usbHeader_});
}

}  // namespace triage
