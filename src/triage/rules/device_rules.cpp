#include "triage/rules/device_rules.h"

#include "config/product_devices.h"
#include "triage/finding/finding_codes.h"
#include "triage/layout/report_steps.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

constexpr size_t kProblemsKept = 256;
constexpr size_t kPathNamesKept = 64;
constexpr size_t kUsbIndent = 6;

bool IsListing(Section section) {
  return section == Section::kUsbControllers || section == Section::kMediaDevices ||
         section == Section::kImagingDevices || section == Section::kOtherDevices;
}

// "description ; hardware id ; ": the description.
std::string Description(std::string_view deviceLine) {
  const size_t end = deviceLine.find(kDeviceFieldEnd);
  return std::string(Trim(deviceLine.substr(0, end)));
}

// The text after `prefix` up to "; " (or the line's end).
std::string NameAfter(std::string_view text, std::string_view prefix) {
  text.remove_prefix(prefix.size());
  return std::string(Trim(text.substr(0, text.find(kUsbNameEnd))));
}

std::string HexAfter(std::string_view text, std::string_view label) {
  const size_t at = text.find(label);
  if (at == std::string_view::npos || at + label.size() + 4 > text.size()) return "";
  return std::string(text.substr(at + label.size(), 4));
}

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// A hardware id of a listed device names "VID_xxxx&PID_yyyy".
const config::ProductUsbDevice* ListedProductDevice(std::string_view line) {
  for (const config::ProductUsbDevice& device : config::kProductUsbDevices)
    if (ContainsIgnoringCase(line, std::string("vid_") + device.vendorId + "&pid_" +
                                       device.productId))
      return &device;
  return nullptr;
}

// "description ; hardware id ; ": the hardware id, empty when the line has
// none.
std::string_view HardwareId(std::string_view deviceLine) {
  const size_t start = deviceLine.find(kDeviceFieldEnd);
  if (start == std::string_view::npos) return {};
  std::string_view rest = deviceLine.substr(start + std::char_traits<char>::length(kDeviceFieldEnd));
  return Trim(rest.substr(0, rest.find(kDeviceFieldEnd)));
}

bool NamesTheProduct(std::string_view description) {
  for (const char* name : config::kProductDeviceNames)
    if (description.find(name) != std::string_view::npos) return true;
  return false;
}

// The product's by its ids, or, for a line without a hardware id, by its
// name.
bool ProductByIdOrName(std::string_view deviceLine, bool scannerOnly) {
  if (const config::ProductUsbDevice* device = ListedProductDevice(deviceLine))
    return device->scanner || !scannerOnly;
  return HardwareId(deviceLine).empty() && NamesTheProduct(Description(deviceLine));
}

std::optional<uint32_t> ProblemNumber(std::string_view status) {
  std::string_view rest = status.substr(std::char_traits<char>::length(kDeviceProblemPrefix));
  const auto number = LeadingNumber(Trim(rest.substr(0, rest.find('.'))));
  if (!number || *number < 0 || *number > 0xFFFFFFFFLL) return std::nullopt;
  return static_cast<uint32_t>(*number);
}

std::string ProblemText(std::string_view status) {
  std::string_view rest = status.substr(std::char_traits<char>::length(kDeviceProblemPrefix));
  const size_t dot = rest.find('.');
  const std::string number(Trim(rest.substr(0, dot)));
  const std::string name(dot == std::string_view::npos ? "" : Trim(rest.substr(dot + 1)));
  return "problem code " + number + (name.empty() ? "" : " (" + name + ")");
}

}  // namespace

void DeviceRules::Feed(const ScanLine& line) {
  if (!IsListing(line.section)) return;
  if (!firstListingLine_) {
    firstListingLine_ = line.Quote();
    firstListingTitle_ = line.title;
  }
  if (line.section == Section::kUsbControllers && !usbHeader_) usbHeader_ = line.Quote();
  const std::string_view trimmed = Trim(line.text);
  if (line.section == Section::kUsbControllers &&
      (StartsWith(trimmed, kUsbRootHubPrefix) || StartsWith(trimmed, kUsbHubPrefix) ||
       StartsWith(trimmed, kUsbDevicePrefix))) {
    TreeLine(line, trimmed);
    return;
  }
  ListingLine(line);
}

void DeviceRules::ListingLine(const ScanLine& line) {
  if (StartsWith(line.text, kDeviceProblemPrefix)) {
    if (device_ && problems_.size() < kProblemsKept)
      problems_.push_back(Problem{*device_, line.Quote(), line.section, line.title});
    device_.reset();
    return;
  }
  // A cut line may have lost its fields.
  if (Trim(line.text).empty() ||
      (!line.cut && line.text.find(kDeviceFieldEnd) == std::string_view::npos)) {
    device_.reset();
    return;
  }
  device_ = line.Quote();
  // The section's header line has no fields.
  if (line.section == Section::kUsbControllers && line.text.find(kDeviceFieldEnd) != std::string_view::npos)
    ++controllerLines_;
  if (line.section == Section::kImagingDevices && ProductByIdOrName(line.text, true)) {
    scannerFound_ = true;
    if (!imagingProbe_) imagingProbe_ = line.Quote();
  }
}

void DeviceRules::TreeLine(const ScanLine& line, std::string_view trimmed) {
  const size_t indent = line.text.size() - TrimLeft(line.text).size();
  ++treeLines_;
  if (StartsWith(trimmed, kUsbRootHubPrefix)) {
    path_.assign(1, NameAfter(trimmed, kUsbRootHubPrefix));
    return;
  }
  // A port of level L stands (L + 1) units in; its hub is path_[L].
  const size_t level = indent / kUsbIndent;
  if (level == 0 || path_.empty()) return;
  if (path_.size() > level) path_.resize(level);
  if (StartsWith(trimmed, kUsbHubPrefix)) {
    if (path_.size() < kPathNamesKept) path_.push_back(NameAfter(trimmed, kUsbHubPrefix));
    return;
  }
  const std::string vendor = Lowered(HexAfter(trimmed, kUsbVendorPrefix));
  const std::string product = Lowered(HexAfter(trimmed, kUsbProductPrefix));
  for (const config::ProductUsbDevice& device : config::kProductUsbDevices) {
    if (!device.scanner || vendor != device.vendorId || product != device.productId) continue;
    scannerFound_ = true;
    for (const std::string& name : path_)
      if (scannerPath_.size() < kPathNamesKept) scannerPath_.insert(name);
  }
}

bool DeviceRules::IsProductDevice(const std::string& deviceLine, Section section) const {
  if (ProductByIdOrName(deviceLine, false)) return true;
  return section == Section::kUsbControllers && scannerPath_.count(Description(deviceLine)) > 0;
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
               Description(imagingProbe_->text) + ".";
  else
    message += ", and the imaging devices list no scanner: whether it is connected is not known.";
  findings.Add(codes::kScannerUnseen, Severity::kWarning, std::move(title), std::move(message),
               std::move(lines));
}

void DeviceRules::Finish(bool listingsComplete, FindingList& findings) {
  for (Problem& problem : problems_) {
    const bool product = IsProductDevice(problem.device.text, problem.section);
    // A scanner without its driver shows under a generic name.
    const bool maybeScanner =
        !scannerFound_ && (problem.section == Section::kOtherDevices ||
                           problem.section == Section::kUsbControllers);
    const Severity severity = product || maybeScanner ? Severity::kCritical : Severity::kWarning;
    FindingFacts facts;
    facts.deviceId = std::string(HardwareId(problem.device.text));
    facts.problemCode = ProblemNumber(problem.status.text);
    std::string message = Description(problem.device.text) + ": " +
                          ProblemText(problem.status.text) +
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
