#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "common/progress.h"
#include "common/registry_readers.h"
#include "common/report_text.h"
#include "platform/display.h"
#include "platform/processors.h"
#include "sections/wmi/central_processor.h"
#include "sections/wmi/low_bits.h"
#include "sections/wmi/video_settings.h"
#include "sections/wmi/wmi_inventory.h"
#include "sections/wmi/wmi_properties.h"

namespace sections::wmi {

using common::IntToText;
using common::ReadRegistryDword;
using common::ReadRegistryString;
using common::TickProgress;

namespace {

using platform::WmiInstance;

constexpr char kLineEnd[] = ";  \r\n";
constexpr char kNoUsb2Warning[] =
    "Check if computer really has USB 2.0 port and its drivers are properly installed !  \r\n";

std::string Text(const WmiInstance& instance, const char* name) {
  return GetPropertyText(&instance, name);
}

void RunQuery(WmiConnection& connection, const char* className,
              const WmiConnection::InstanceAction& action) {
  TickProgress(false);
  connection.Query(std::string("SELECT * FROM ") + className, action);
}

// The whole part of a property number, modulo 2^32 as the platform's cast
// keeps it; 0 for what no integer holds.
uint32_t TruncatedCount(double number) {
  if (!(number > -9.2e18 && number < 9.2e18)) return 0;
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(number)));
}

const std::string& Longer(const std::string& first, const std::string& second) {
  return first.size() >= second.size() ? first : second;
}

bool ContainsAny(const std::string& text, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const char* word) { return text.find(word) != std::string::npos; });
}

std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

struct UsbFlags {
  bool usb2 = false;
  bool usb3 = false;
};

// One controller line: its title (with the USB generation guessed from it when
// `usb` is given) and its id.
void AppendController(const WmiInstance& instance, const char* label, UsbFlags* usb,
                      std::string& block) {
  const std::string name = Text(instance, "Name");
  const std::string description = Text(instance, "Description");
  const std::string& title = Longer(name, description);
  bool open = false;
  if (!title.empty()) {
    block += std::string(label) + "\t\t" + title;
    if (usb) {
      const std::string lower = AsciiLower(title);
      if (ContainsAny(lower, {"enhanced", "usb2", " ehci "})) {
        block += "; ( ~ USB 2.0 )";
        usb->usb2 = true;
      }
      if (ContainsAny(lower, {"extensible", "usb3", "usb 3.0", " xhci "})) {
        block += "; ( ~ USB 3.0 )";
        usb->usb3 = true;
      }
    }
    open = true;
  }
  const std::string deviceId = Text(instance, "DeviceID");
  const std::string pnpDeviceId = Text(instance, "PNPDeviceID");
  const std::string& id = Longer(deviceId, pnpDeviceId);
  if (!id.empty()) {
    block += open ? std::string(" ; ") : std::string(label) + "\t\t";
    block += id + kLineEnd;
  } else if (open) {
    block += kLineEnd;
  }
}

// WMI reports the adapter's memory as an unsigned 32-bit number in a signed
// field; an adapter with 2 GiB or more arrives negative and is read back as
// the unsigned number it is.
double AdapterBytes(double reported) {
  return reported < 0 ? reported + 4294967296.0 : reported;
}

// A WMI date-time begins with the year, month and day; a shorter text gives
// what it has of them.
std::string DottedDate(const std::string& date) {
  const auto cut = [&date](size_t at, size_t length) {
    return at < date.size() ? date.substr(at, length) : std::string();
  };
  return cut(0, 4) + "." + cut(4, 2) + "." + cut(6, 2);
}

void AppendVideoController(const WmiInstance& instance, const std::string& deviceName,
                           std::string& block) {
  const double bytes = AdapterBytes(GetPropertyNumber(&instance, "AdapterRAM"));
  const std::string version = Text(instance, "DriverVersion");
  std::string date = Text(instance, "DriverDate");
  const double megabytes = std::ceil(bytes * 0.0009765625 * 0.0009765625);
  if (!(megabytes > 0)) return;
  char memory[48];
  std::snprintf(memory, sizeof memory, "%.0f MB", megabytes);
  if (!date.empty()) date = DottedDate(date);
  if (!deviceName.empty()) block += "Video device name: \t" + deviceName + kLineEnd;
  block += std::string("Video RAM: \t\t") + memory + kLineEnd;
  if (!version.empty()) block += "Video driver version: \t" + version + kLineEnd;
  if (!date.empty()) block += "Video driver date: \t\t" + date + kLineEnd;
}

void AppendPrinter(const WmiInstance& instance, std::string& block) {
  const std::string name = Text(instance, "Name");
  if (name.empty()) return;
  block += "Printer: \t\t\t" + name + "  ";
  if (GetPropertyFlag(&instance, "Default")) block += " (default)";
  block += "  Port:   " + Text(instance, "PortName") + ";  \r\n";
}

// Adapters with a description and an address of more than 2 characters each;
// only the IP-enabled ones unless `everyAdapter`.
bool GatherNetwork(WmiConnection& connection, bool everyAdapter, std::string& network) {
  bool found = false;
  RunQuery(connection, "Win32_NetworkAdapterConfiguration", [&](const WmiInstance& i) {
    if (!everyAdapter && !GetPropertyFlag(&i, "IPEnabled")) return;
    const std::string description = Text(i, "Description");
    const std::string address = Text(i, "MACAddress");
    if (description.size() <= 2 || address.size() <= 2) return;
    network += "\r\n \t\t\t" + description + " -> " + address + "  ";
    found = true;
  });
  return found;
}

void GatherProcessor(WmiConnection& connection, WmiInventory& inv) {
  RunQuery(connection, "Win32_Processor", [&](const WmiInstance& i) {
    inv.cpuMaxSpeed = Text(i, "MaxClockSpeed") + " MHz";
    inv.cpuCurrentSpeed = Text(i, "CurrentClockSpeed") + " MHz";
    inv.cpuUsage = Text(i, "LoadPercentage") + " %";
  });
  try {
    inv.cpuRegistry =
        ReadRegistryString(platform::RegistryRoot::kLocalMachine, kCentralProcessorKey,
                           "ProcessorNameString");
    inv.cpuRegistry += "; ";
    inv.cpuRegistry += ReadRegistryString(platform::RegistryRoot::kLocalMachine,
                                          kCentralProcessorKey, "Identifier");
    inv.cpuRegistry += "; ";
    inv.cpuRegistry += IntToText(LowSigned32(ReadRegistryDword(kCentralProcessorKey, "~MHz")));
    inv.cpuRegistry += " MHz; ";
  } catch (...) {
  }
}

}  // namespace

bool GatherWmiInventory(WmiConnection& connection, WmiInventory& inv) {
  RunQuery(connection, "Win32_ComputerSystem", [&](const WmiInstance& i) {
    inv.computerManufacturer = Text(i, "Manufacturer");
    inv.computerModel = Text(i, "Model");
    inv.wmiProcessorCount = TruncatedCount(GetPropertyNumber(&i, "NumberOfProcessors"));
  });
  inv.cpuCount =
      IntToText(LowSigned32(std::max(inv.wmiProcessorCount, platform::GetProcessors().Count())));

  GatherProcessor(connection, inv);

  RunQuery(connection, "Win32_DisplayConfiguration", [&](const WmiInstance& i) {
    inv.displayDeviceName = Text(i, "DeviceName");
    inv.displayWidth = Text(i, "PelsWidth");
    inv.displayHeight = Text(i, "PelsHeight");
  });
  if (inv.displayWidth.size() < 3 && inv.displayHeight.size() < 3) return false;

  try {
    const platform::Result<platform::DisplayMode> mode = platform::GetDisplay().CurrentMode();
    if (mode) inv.videoSettings = VideoSettingsText(*mode);
  } catch (...) {
  }

  RunQuery(connection, "Win32_VideoController", [&](const WmiInstance& i) {
    AppendVideoController(i, inv.displayDeviceName, inv.videoBlock);
  });
  RunQuery(connection, "Win32_BaseBoard", [&](const WmiInstance& i) {
    inv.boardManufacturer = Text(i, "Manufacturer");
    inv.boardModel = Text(i, "Model");
    inv.boardName = Text(i, "Name");
    inv.boardProduct = Text(i, "Product");
  });
  RunQuery(connection, "Win32_BIOS", [&](const WmiInstance& i) {
    inv.biosManufacturer = Text(i, "Manufacturer");
    inv.biosName = Text(i, "Name");
    inv.biosVersion = Text(i, "Version");
  });

  UsbFlags usb;
  RunQuery(connection, "Win32_USBController", [&](const WmiInstance& i) {
    AppendController(i, "USB Controller: ", &usb, inv.usbBlock);
  });
  inv.usb2Seen = usb.usb2;
  inv.usb3Seen = usb.usb3;
  if (!usb.usb2 && !usb.usb3) inv.usbBlock += kNoUsb2Warning;

  RunQuery(connection, "Win32_IDEController", [&](const WmiInstance& i) {
    AppendController(i, "IDE Controller: ", nullptr, inv.ideBlock);
  });
  RunQuery(connection, "Win32_SoundDevice", [&](const WmiInstance& i) {
    inv.soundName = Text(i, "Name");
    inv.soundDescription = Text(i, "Description");
    inv.soundManufacturer = Text(i, "Manufacturer");
  });
  RunQuery(connection, "Win32_OnBoardDevice", [&](const WmiInstance& i) {
    const std::string description = Text(i, "Description");
    if (description.empty()) return;
    inv.onBoardBlock += "On-board device description: \t" + description +
                        "\t  Device type: \t" + Text(i, "DeviceType") + kLineEnd;
  });
  RunQuery(connection, "Win32_Printer",
           [&](const WmiInstance& i) { AppendPrinter(i, inv.printerBlock); });

  // A first pass that finds nothing has appended nothing.
  if (!GatherNetwork(connection, false, inv.networkText))
    GatherNetwork(connection, true, inv.networkText);
  return true;
}

}  // namespace sections::wmi
