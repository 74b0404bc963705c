#include "triage/records/device_record.h"

#include "triage/layout/report_texts.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

constexpr size_t Length(const char* text) { return std::char_traits<char>::length(text); }

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The first "VID_xxxx&PID_yyyy" of the line, in any letter case.
void ReadUsbIds(std::string_view line, DeviceRecord& record) {
  const std::string lower = Lowered(line);
  const std::string_view vid = kDeviceVendorPrefix;
  const std::string_view pid = kDeviceProductPrefix;
  for (size_t at = lower.find(vid); at != std::string::npos; at = lower.find(vid, at + 1)) {
    const size_t vendor = at + vid.size();
    const size_t product = vendor + 4 + pid.size();
    if (product + 4 > lower.size() || lower.compare(vendor + 4, pid.size(), pid) != 0) continue;
    bool hex = true;
    for (size_t i = 0; i < 4; ++i) hex = hex && IsHex(lower[vendor + i]) && IsHex(lower[product + i]);
    if (!hex) continue;
    record.vendorId = lower.substr(vendor, 4);
    record.productId = lower.substr(product, 4);
    return;
  }
}

}  // namespace

std::optional<DeviceRecord> ParseDeviceLine(std::string_view line) {
  if (Trim(line).empty() || StartsWith(line, kDeviceProblemPrefix)) return std::nullopt;
  DeviceRecord record;
  const size_t end = line.find(kDeviceFieldEnd);
  record.hasFields = end != std::string_view::npos;
  record.description = Trim(line.substr(0, end));
  if (record.hasFields) {
    const std::string_view rest = line.substr(end + Length(kDeviceFieldEnd));
    record.hardwareId = Trim(rest.substr(0, rest.find(kDeviceFieldEnd)));
    // A line whose trailing blank was lost ends in " ;".
    const std::string_view closing = TrimRight(kDeviceFieldEnd);
    if (record.hardwareId.size() >= closing.size() &&
        record.hardwareId.substr(record.hardwareId.size() - closing.size()) == closing)
      record.hardwareId = TrimRight(record.hardwareId.substr(0, record.hardwareId.size() - closing.size()));
  }
  ReadUsbIds(line, record);
  return record;
}

std::optional<DeviceProblemRecord> ParseDeviceProblem(std::string_view line) {
  if (!StartsWith(line, kDeviceProblemPrefix)) return std::nullopt;
  const std::string_view rest = line.substr(Length(kDeviceProblemPrefix));
  const size_t dot = rest.find('.');
  DeviceProblemRecord record;
  record.codeText = Trim(rest.substr(0, dot));
  record.name = dot == std::string_view::npos ? std::string_view() : Trim(rest.substr(dot + 1));
  uint64_t code = 0;
  bool digits = !record.codeText.empty() && record.codeText.size() <= 10;
  for (const char c : record.codeText) {
    digits = digits && c >= '0' && c <= '9';
    if (digits) code = code * 10 + static_cast<uint64_t>(c - '0');
  }
  if (digits && code <= 0xFFFFFFFFULL) record.code = static_cast<uint32_t>(code);
  return record;
}

}  // namespace triage
