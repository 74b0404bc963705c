// The "*** WMI INFORMATION ***" section: processor, video, board, BIOS,
// network, controllers, sound, on-board devices and printers.
#pragma once

#include <string>

namespace sections::wmi {

// Empty when WMI cannot be opened or reports no screen size.
std::string CollectWmiInformation();

}  // namespace sections::wmi
