// Size and free space of the PC's fixed drives.
#pragma once

#include <string>

// "*** Logical Disks ***" with one line per fixed drive c: to z:.
std::string GetLogicalDisksSection();
