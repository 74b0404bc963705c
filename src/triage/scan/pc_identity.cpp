#include "triage/scan/pc_identity.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "config/fleet_identity.h"
#include "config/product_devices.h"
#include "triage/layout/text_match.h"
#include "triage/records/software_record.h"
#include "triage/records/usb_node.h"

namespace triage {
namespace {

constexpr std::string_view kNetwork = kNetworkLabel;
constexpr std::string_view kArrow = kMacArrow;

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
  const size_t arrow = line.rfind(kArrow);
  if (arrow == std::string_view::npos) return {};
  std::string_view mac = Trim(line.substr(arrow + kArrow.size()));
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
  const std::optional<UsbNode> node = ParseUsbNode(usbLine);
  if (!node || node->kind != UsbNode::Kind::kDevice) return "";
  for (const config::ProductUsbDevice& known : config::kProductUsbDevices)
    if (known.scanner && node->vendorId == known.vendorId && node->productId == known.productId)
      return std::string(node->serial);
  return "";
}

void PcIdentityReader::Feed(std::string_view line, Section section) {
  line = Trim(line);
  if (identity_.date.empty() && line.rfind(kDateLinePrefix, 0) == 0) identity_.date = DateOf(line);
  if (section == Section::kOperatingSystem && identity_.os.empty()) {
    const std::string_view label = kOsProductNameLabel;
    const size_t name = line.find(label);
    if (name != std::string_view::npos) identity_.os = Trim(line.substr(name + label.size()));
  } else if (section == Section::kWmi) {
    // The first adapter is on the "Network: " line, each further one on a
    // line of its own that begins with blanks.
    if (line.rfind(kNetwork, 0) == 0) inNetwork_ = true;
    else if (line.find(": ") != std::string_view::npos && line.find(kArrow) == std::string_view::npos)
      inNetwork_ = false;
    const std::string mac = inNetwork_ ? NormalizedMac(NetworkMacOf(line)) : std::string();
    std::string_view description = line.substr(0, line.rfind(kArrow));
    if (description.rfind(kNetwork, 0) == 0) description.remove_prefix(kNetwork.size());
    if (IdentifiesPc(mac, Trim(description)) &&
        std::find(identity_.macs.begin(), identity_.macs.end(), mac) == identity_.macs.end())
      identity_.macs.push_back(mac);
  } else if (section == Section::kUsbControllers && identity_.scannerSerial.empty()) {
    identity_.scannerSerial = ScannerSerialOf(line);
  } else if (section == Section::kInstalledSoftware && identity_.productVersion.empty()) {
    const std::optional<SoftwareRecord> software = ParseSoftwareLine(line);
    if (software && software->hasVersion && StartsWith(software->name, config::kProductSoftwareName))
      identity_.productVersion = software->version;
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
namespace {

PcIdentity IdentityOf(LineReader& reader) {
  PcIdentityLines identity;
  std::string_view line;
  while (!identity.done() && reader.Next(line)) identity.Feed(reader.lineNumber(), line);
  return identity.Take();
}

}  // namespace

void PcIdentityLines::Feed(uint64_t number, std::string_view line) {
  if (done_) return;
  tracker_.Open(number, line);
  done_ = identity_.done(tracker_.current());
  if (!done_) identity_.Feed(line, tracker_.current());
}

PcIdentity ReadPcIdentity(const std::string& path) {
  const OpenedFile file = OpenForReading(path);
  if (!file) throw TriageError(path + ": cannot open");
  LineReader reader(file.get());
  return IdentityOf(reader);
}

PcIdentity PcIdentityOfText(std::string_view text) {
  LineReader reader(text);
  return IdentityOf(reader);
}

}  // namespace triage
