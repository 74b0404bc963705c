// The "*** WMI INFORMATION ***" section: processor, video, board, BIOS,
// network, controllers, sound, on-board devices and printers.
#pragma once

#include <string>

// Empty when WMI cannot be opened or reports no screen size.
std::string CollectWmiInformation();
