#include "triage/scan/pc_identity.h"

#include <algorithm>
#include <cctype>

#include "config/fleet_identity.h"
#include "config/product_devices.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

constexpr std::string_view kNetworkLabel = "Network: ";
constexpr std::string_view kMacArrow = " -> ";
constexpr std::string_view kProductNameLabel = "Product name: ";
constexpr std::string_view kUsbDevice = "USB Device: VID=";
constexpr std::string_view kSerialLabel = "SerialNumber[";
constexpr std::string_view kVersionLabel = " ; Version: ";

// Whether `text` begins with the lower-case `word`, ASCII letters in any case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return true;
}

// "Current date and time: 2020.04.24  08:46:30 " -> "2020-04-24 08:46:30";
// empty for a line of any other shape.
std::string DateOf(std::string_view line) {
  const std::string_view rest = Trim(line.substr(std::string_view(kDateLinePrefix).size()));
  constexpr std::string_view kShape = "9999.99.99  99:99:99";
  if (rest.size() != kShape.size()) return "";
  for (size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(rest[i])) != 0;
    if (kShape[i] == '9' ? !digit : rest[i] != kShape[i]) return "";
  }
  std::string date(rest.substr(0, 10));
  date[4] = '-';
  date[7] = '-';
  return date + " " + std::string(rest.substr(12, 8));
}

}  // namespace

const char kUnidentifiedPc[] = "unidentified";

std::string PcIdentity::Pc() const {
  if (macs.empty()) return kUnidentifiedPc;
  std::string pc;
  for (const std::string& mac : macs) pc += (pc.empty() ? "" : ",") + mac;
  return pc;
}

std::string_view NetworkMacOf(std::string_view line) {
  const size_t arrow = line.rfind(kMacArrow);
  if (arrow == std::string_view::npos) return {};
  std::string_view mac = Trim(line.substr(arrow + kMacArrow.size()));
  if (!mac.empty() && mac.back() == ';') mac.remove_suffix(1);
  return mac.size() == 17 ? mac : std::string_view();
}

std::string NormalizedMac(std::string_view text) {
  if (text.size() != 17) return "";
  const char separator = text[2];
  if (separator != ':' && separator != '-') return "";
  std::string mac(text);
  for (size_t i = 0; i < mac.size(); ++i) {
    if (i % 3 == 2) {
      if (mac[i] != separator) return "";
      mac[i] = ':';
    } else if (!std::isxdigit(static_cast<unsigned char>(mac[i]))) {
      return "";
    } else {
      mac[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(mac[i])));
    }
  }
  return mac;
}

bool IdentifiesPc(const std::string& mac, std::string_view description) {
  if (mac.size() != 17) return false;
  const int firstByte = std::stoi(mac.substr(0, 2), nullptr, 16);
  if (firstByte & 0x02) return false;  // locally administered: set by software
  for (size_t i = 0; i < description.size(); ++i) {
    if (i > 0 && std::isalnum(static_cast<unsigned char>(description[i - 1]))) continue;
    for (const char* word : config::kTransientAdapterWords)
      if (StartsWithIgnoringCase(description.substr(i), word)) return false;
  }
  return true;
}

std::string ScannerSerialOf(std::string_view usbLine) {
  // "USB Device: VID=1fc9; PID=2017; ..."
  const size_t device = usbLine.find(kUsbDevice);
  if (device == std::string_view::npos) return "";
  std::string ids(usbLine.substr(device + kUsbDevice.size(), 14));
  for (char& c : ids) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool scanner = false;
  for (const config::ProductUsbDevice& known : config::kProductUsbDevices)
    scanner = scanner || (known.scanner && ids == std::string(known.vendorId) + "; pid=" +
                                                      known.productId);
  const size_t label = usbLine.find(kSerialLabel);
  if (!scanner || label == std::string_view::npos) return "";
  const size_t equals = usbLine.find("]=", label);
  if (equals == std::string_view::npos) return "";
  const size_t begin = equals + 2;
  const size_t end = usbLine.find(';', begin);
  return std::string(usbLine.substr(begin, end == std::string_view::npos ? end : end - begin));
}

void PcIdentityReader::Feed(std::string_view line, Section section) {
  line = Trim(line);
  if (identity_.date.empty() && line.rfind(kDateLinePrefix, 0) == 0) identity_.date = DateOf(line);
  if (section == Section::kOperatingSystem && identity_.os.empty()) {
    const size_t name = line.find(kProductNameLabel);
    if (name != std::string_view::npos) identity_.os = Trim(line.substr(name + kProductNameLabel.size()));
  } else if (section == Section::kWmi) {
    // The first adapter is on the "Network: " line, each further one on a
    // line of its own that begins with blanks.
    if (line.rfind(kNetworkLabel, 0) == 0) inNetwork_ = true;
    else if (line.find(": ") != std::string_view::npos && line.find(kMacArrow) == std::string_view::npos)
      inNetwork_ = false;
    const std::string mac = inNetwork_ ? NormalizedMac(NetworkMacOf(line)) : std::string();
    std::string_view description = line.substr(0, line.rfind(kMacArrow));
    if (description.rfind(kNetworkLabel, 0) == 0) description.remove_prefix(kNetworkLabel.size());
    if (IdentifiesPc(mac, Trim(description)) &&
        std::find(identity_.macs.begin(), identity_.macs.end(), mac) == identity_.macs.end())
      identity_.macs.push_back(mac);
  } else if (section == Section::kUsbControllers && identity_.scannerSerial.empty()) {
    identity_.scannerSerial = ScannerSerialOf(line);
  } else if (section == Section::kInstalledSoftware && identity_.productVersion.empty()) {
    const size_t version = line.find(kVersionLabel);
    if (version != std::string_view::npos && line.rfind(config::kProductSoftwareName, 0) == 0) {
      const std::string_view rest = line.substr(version + kVersionLabel.size());
      identity_.productVersion = Trim(rest.substr(0, rest.find(';')));
    }
  }
}

PcIdentity PcIdentityReader::Take() {
  std::sort(identity_.macs.begin(), identity_.macs.end());
  return std::move(identity_);
}

}  // namespace triage

#include "triage/input/line_reader.h"
#include "triage/input/open_file.h"
#include "triage/layout/section_tracker.h"
#include "triage/scan/triage.h"

namespace triage {
PcIdentity ReadPcIdentity(const std::string& path) {
  const OpenedFile file = OpenForReading(path);
  if (!file) throw TriageError(path + ": cannot open");
  LineReader reader(file.get());
  // What it reads stands before the event logs, whose frames alone need
  // the report's layout.
  const ReportLayout noEventLogs;
  SectionTracker tracker(noEventLogs);
  PcIdentityReader identity;
  std::string_view line;
  while (reader.Next(line)) {
    tracker.Open(reader.lineNumber(), line);
    if (identity.done(tracker.current())) break;
    identity.Feed(line, tracker.current());
  }
  return identity.Take();
}

}  // namespace triage
