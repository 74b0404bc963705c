// The few lines about the machine that need no WMI: processor, processor
// count, display mode and IP address.
#pragma once

#include <string>

namespace sections::wmi {

std::string CollectMachineSummary();

}  // namespace sections::wmi
