#include "sections/wmi/machine_summary.h"

#include "common/registry_readers.h"
#include "common/report_text.h"
#include "platform/display.h"
#include "platform/processors.h"
#include "platform/sockets.h"
#include "sections/wmi/central_processor.h"
#include "sections/wmi/low_bits.h"
#include "sections/wmi/video_settings.h"

namespace sections::wmi {

using common::IntToText;
using common::ReadRegistryDword;
using common::ReadRegistryString;

namespace {

// Each line stands on its own: a failure inside one keeps what it appended
// and the next line is still tried.
template <typename Step>
void Independent(Step&& step) {
  try {
    step();
  } catch (...) {
  }
}

std::string ProcessorString(const char* name) {
  return ReadRegistryString(platform::RegistryRoot::kLocalMachine, kCentralProcessorKey, name);
}

}  // namespace

std::string CollectMachineSummary() {
  std::string text;
  Independent([&] {
    text += "CPU: \t\t\t";
    text += ProcessorString("VendorIdentifier");
    text += "; ";
    text += ProcessorString("ProcessorNameString");
    text += "; ";
    text += ProcessorString("Identifier");
    text += "; ";
    text += IntToText(LowSigned32(ReadRegistryDword(kCentralProcessorKey, "~MHz")));
    text += " MHz; \r\n";
  });
  Independent([&] {
    int32_t count = LowSigned32(platform::GetProcessors().Count());
    if (count < 1) count = 1;
    text += "CPU count: \t\t" + IntToText(count) + "\r\n";
  });
  Independent([&] {
    const platform::Result<platform::DisplayMode> mode = platform::GetDisplay().CurrentMode();
    if (mode) text += VideoSettingsText(*mode) + "; \r\n";
  });
  Independent([&] {
    const auto sockets = platform::GetSockets().Start();
    if (!sockets) return;
    const platform::Result<std::string> hostName = (*sockets)->HostName();
    if (!hostName) return;
    const platform::Result<std::string> address = (*sockets)->FirstAddress(*hostName);
    if (address) text += "IP Address: \t\t" + *address + "\r\n";
  });
  return text;
}

}  // namespace sections::wmi
