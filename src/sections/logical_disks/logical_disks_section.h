// Size and free space of the PC's fixed drives.
#pragma once

#include <string>

namespace sections::logical_disks {

// "*** Logical Disks ***" with one line per fixed drive c: to z:.
std::string Section();

}  // namespace sections::logical_disks
