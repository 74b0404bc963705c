// How much memory the PC has and how much of it is free.
#pragma once

#include <cstdint>
#include <string>

namespace sections::memory {

// Bytes as whole megabytes, a part-megabyte counting as a whole one.
int64_t MegabytesRoundedUp(uint64_t bytes);

// "*** Memory ***" with physical memory and commit limit, total and free.
std::string Section();

}  // namespace sections::memory
