// The hardware inventory: what the queries gather, and the section assembled
// from it afterwards in an order of its own.
#pragma once

#include <cstdint>
#include <string>

#include "sections/wmi/wmi_connection.h"

namespace sections::wmi {

struct WmiInventory {
  std::string computerManufacturer;
  std::string computerModel;
  uint32_t wmiProcessorCount = 0;
  std::string cpuCount;
  std::string cpuMaxSpeed;
  std::string cpuCurrentSpeed;
  std::string cpuUsage;
  std::string cpuRegistry;
  std::string displayDeviceName;
  std::string displayWidth;
  std::string displayHeight;
  std::string videoSettings;
  std::string videoBlock;
  std::string boardManufacturer;
  std::string boardModel;
  std::string boardName;
  std::string boardProduct;
  std::string biosManufacturer;
  std::string biosName;
  std::string biosVersion;
  std::string usbBlock;
  bool usb2Seen = false;
  bool usb3Seen = false;
  std::string ideBlock;
  std::string soundName;
  std::string soundDescription;
  std::string soundManufacturer;
  std::string onBoardBlock;
  std::string printerBlock;
  std::string networkText;
};

// Runs the queries in their order on the open connection. False when the
// display configuration reports no usable screen size: the inventory then
// counts as unavailable and the later queries are not run.
bool GatherWmiInventory(WmiConnection& connection, WmiInventory& inventory);

// Appends the inventory's lines to `section`.
void AssembleWmiInventory(const WmiInventory& inventory, std::string& section);

}  // namespace sections::wmi
