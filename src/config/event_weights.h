// Words of Windows' English event messages that weigh an event: a hardware
// error that was fatal, a device that was removed. Event lines carry no
// event id, so messages in other languages keep the lighter weight.
#pragma once

#include <array>

namespace config {

// A WHEA or machine-check message holding one of these (compared without
// regard to case) reports an error the hardware could not correct.
constexpr std::array<const char*, 4> kFatalHardwareErrorWords = {
    "fatal hardware error",
    "uncorrectable",
    "uncorrected",
    "fatal machine check",
};

// A message of one of the product's drivers that says its device went away.
constexpr std::array<const char*, 3> kDeviceRemovalWords = {
    "was removed",
    "surprise removal",
    "surprise-removed",
};

// Identical removal messages of one driver from this count on are a
// finding of their own.
constexpr unsigned kRepeatedRemovals = 3;

}  // namespace config
