#include "sections/wmi/wmi_information.h"

#include "sections/wmi/wmi_connection.h"
#include "sections/wmi/wmi_inventory.h"

namespace sections::wmi {

std::string CollectWmiInformation() {
  std::string section = "*** WMI INFORMATION ***\r\n";
  // An unexpected failure keeps what the section has so far: the header
  // while gathering, the lines assembled up to it afterwards.
  try {
    WmiConnection connection;
    if (!connection.Open()) return std::string();
    WmiInventory inventory;
    const bool available = GatherWmiInventory(connection, inventory);
    connection.Close();
    if (!available) return std::string();
    AssembleWmiInventory(inventory, section);
  } catch (...) {
  }
  return section;
}

}  // namespace sections::wmi
