// Fills the OS version record from the platform.
#pragma once

#include "sections/os_version/os_version_record.h"

namespace sections::os_version {

// False when nothing could be learned: no KERNEL32 module, or both version
// queries failed.
bool FillOsVersionRecord(OsVersionRecord& record);

}  // namespace sections::os_version
