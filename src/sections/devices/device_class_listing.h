// The devices of one device-setup class, each with its description and first
// hardware id and, when it has one, its problem.
#pragma once

#include <cstdint>
#include <string>

namespace sections::devices {

// The class name that lists the devices of no (or an invalid) class.
constexpr char kUnknownClass[] = "Unknown";

// The header, one line per device (and a problem line under a failed one),
// then an empty line; the empty text when the class cannot be resolved or
// its devices cannot be enumerated.
std::string ListDevicesOfClass(const std::string& className, const std::string& header,
                               uint32_t flags);

}  // namespace sections::devices
