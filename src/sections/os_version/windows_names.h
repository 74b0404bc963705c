// The marketing name of the running Windows.
#pragma once

#include <string>

#include "sections/os_version/os_version_record.h"

namespace sections::os_version {

// Name of a 9x-family system from its effective version and build.
std::string Windows9xName(const OsVersionRecord& record);

// Name of an NT-family system; empty when no rule names it.
std::string WindowsNtName(const OsVersionRecord& record);

// The version test places the system between 5.1 and 6.0.
bool InXpFamily();

}  // namespace sections::os_version
