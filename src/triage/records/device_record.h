// The device listings' lines as records: "description ; hardware id ; ",
// and under a device with a problem, "^ Status code (dec): %d. " and the
// problem's name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace triage {

struct DeviceRecord {
  std::string_view description;  // trimmed; the whole line when it has no fields
  std::string_view hardwareId;   // trimmed; empty when the line has none
  bool hasFields = false;        // the line holds " ; "
  // "VID_xxxx&PID_yyyy" where the line names one, lower case; empty otherwise.
  std::string vendorId;
  std::string productId;
};

// Any line of a listing that is not a problem line; nothing for a blank one.
std::optional<DeviceRecord> ParseDeviceLine(std::string_view line);

struct DeviceProblemRecord {
  std::string_view codeText;   // as written, trimmed
  std::optional<uint32_t> code;  // when codeText is a decimal number that fits
  std::string_view name;       // after the number's full stop, trimmed
};

// A "^ Status code (dec): " line; nothing for any other.
std::optional<DeviceProblemRecord> ParseDeviceProblem(std::string_view line);

}  // namespace triage
