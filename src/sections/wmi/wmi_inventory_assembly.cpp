#include "platform/processors.h"
#include "sections/wmi/trim_value.h"
#include "sections/wmi/wmi_inventory.h"

namespace sections::wmi {

namespace {

constexpr char kLineEnd[] = ";  \r\n";

// "label", tabs, the trimmed value and the line end, when there is a value.
void AppendValue(std::string& section, const char* labelAndTabs, const std::string& value) {
  if (value.empty()) return;
  section += labelAndTabs;
  section += TrimValue(value);
  section += kLineEnd;
}

// A block whose last line loses its blanks and line end to the trimming.
void AppendBlock(std::string& section, const std::string& block) {
  if (block.empty()) return;
  section += TrimValue(block);
  section += "\r\n";
}

bool Sse2Missing() {
  try {
    return !platform::GetProcessors().IsFeaturePresent(platform::kPfXmmi64InstructionsAvailable);
  } catch (...) {
    return false;
  }
}

}  // namespace

void AssembleWmiInventory(const WmiInventory& inv, std::string& section) {
  if (!inv.cpuRegistry.empty())
    section += "CPU registry : \t\t" + TrimValue(inv.cpuRegistry) + "\r\n";
  if (Sse2Missing()) section += "WARNING. SSE2 NOT SUPPORTED.\r\n";
  AppendValue(section, "CPU count: \t\t", inv.cpuCount);
  AppendValue(section, "CPU maximal speed: \t", inv.cpuMaxSpeed);
  AppendValue(section, "CPU current speed: \t", inv.cpuCurrentSpeed);
  AppendValue(section, "CPU usage: \t\t", inv.cpuUsage);
  section += inv.videoBlock;
  AppendValue(section, "", inv.videoSettings);
  AppendValue(section, "MB manufacturer: \t\t", inv.boardManufacturer);
  AppendValue(section, "MB model: \t\t", inv.boardModel);
  AppendValue(section, "MB name: \t\t", inv.boardName);
  AppendValue(section, "MB product: \t\t", inv.boardProduct);
  AppendValue(section, "Computer manufacturer: \t\t", inv.computerManufacturer);
  AppendValue(section, "Computer model: \t\t", inv.computerModel);
  AppendValue(section, "BIOS manufacturer: \t\t", inv.biosManufacturer);
  AppendValue(section, "BIOS name: \t\t", inv.biosName);
  AppendValue(section, "BIOS version: \t\t", inv.biosVersion);
  AppendValue(section, "Network: \t\t\t", inv.networkText);
  AppendBlock(section, inv.ideBlock);
  AppendBlock(section, inv.usbBlock);
  AppendValue(section, "Sound card name: \t\t", inv.soundName);
  AppendValue(section, "Sound card description: \t", inv.soundDescription);
  AppendValue(section, "Sound card manufacturer: \t", inv.soundManufacturer);
  AppendBlock(section, inv.onBoardBlock);
  AppendBlock(section, inv.printerBlock);
}

}  // namespace sections::wmi
