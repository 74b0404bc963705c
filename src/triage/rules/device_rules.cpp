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

bool NamesTheProduct(std::string_view description) {
  for (const char* name : config::kProductDeviceNames)
    if (description.find(name) != std::string_view::npos) return true;
  return false;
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
  if (line.section == Section::kImagingDevices) {
    const config::ProductUsbDevice* device = ListedProductDevice(line.text);
    if ((device && device->scanner) || (!device && NamesTheProduct(Description(line.text))))
      scannerFound_ = true;
  }
}

void DeviceRules::TreeLine(const ScanLine& line, std::string_view trimmed) {
  const size_t indent = line.text.size() - TrimLeft(line.text).size();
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
  if (ListedProductDevice(deviceLine)) return true;
  const std::string description = Description(deviceLine);
  if (NamesTheProduct(description)) return true;
  return section == Section::kUsbControllers && scannerPath_.count(description) > 0;
}

void DeviceRules::Finish(bool listingsComplete, FindingList& findings) {
  for (Problem& problem : problems_) {
    const bool product = IsProductDevice(problem.device.text, problem.section);
    // A scanner without its driver shows under a generic name.
    const bool maybeScanner =
        !scannerFound_ && (problem.section == Section::kOtherDevices ||
                           problem.section == Section::kUsbControllers);
    const Severity severity = product || maybeScanner ? Severity::kCritical : Severity::kWarning;
    std::string message = Description(problem.device.text) + ": " +
                          ProblemText(problem.status.text) +
                          (product ? ", a device of the product."
                                   : maybeScanner ? ", possibly the scanner without its driver."
                                                  : ".");
    findings.Add(codes::kDeviceProblem, severity, problem.title, std::move(message),
                 {std::move(problem.device), std::move(problem.status)});
  }
  problems_.clear();
  if (listingsComplete && usbHeader_ && !scannerFound_)
    findings.Add(codes::kScannerMissing, Severity::kCritical, SectionTitle(Section::kUsbControllers),
                 "Scanner not connected or not enumerated: no scanner device in the USB tree or "
                 "the imaging devices.",
                 {*usbHeader_});
}

}  // namespace triage
