// What Wine's device database holds, read through the wide SetupDi calls and
// the class GUIDs (another route than the program's): with "stage" it first
// registers two root devices, a scanner of the imaging class and a device
// of no class; with "expect FILE" it writes the text the four device-class
// listings should give, in report order.
#include <windows.h>
#include <cfgmgr32.h>
#include <setupapi.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// {6bdd1fc6-810f-11d0-bec7-08002be2092f}
const GUID kImageClass = {0x6bdd1fc6, 0x810f, 0x11d0, {0xbe, 0xc7, 0x08, 0x00, 0x2b, 0xe2, 0x09, 0x2f}};
const GUID kNoClass = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

std::string Narrow(const wchar_t* text) {
  char narrow[1024] = {};
  ::WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow - 1, nullptr, nullptr);
  return narrow;
}

// A REG_MULTI_SZ of one string.
std::vector<wchar_t> MultiString(const wchar_t* text) {
  std::vector<wchar_t> list(text, text + wcslen(text) + 1);
  list.push_back(0);
  return list;
}

bool Stage(const wchar_t* name, const GUID& classGuid, const wchar_t* description,
           const wchar_t* hardwareId) {
  HDEVINFO set = ::SetupDiCreateDeviceInfoList(&classGuid, nullptr);
  if (set == INVALID_HANDLE_VALUE) return false;
  SP_DEVINFO_DATA device = {};
  device.cbSize = sizeof device;
  bool ok = ::SetupDiCreateDeviceInfoW(set, name, &classGuid, nullptr, nullptr,
                                       DICD_GENERATE_ID, &device) != FALSE;
  const std::vector<wchar_t> ids = MultiString(hardwareId);
  ok = ok && ::SetupDiSetDeviceRegistryPropertyW(
                 set, &device, SPDRP_DEVICEDESC, reinterpret_cast<const BYTE*>(description),
                 static_cast<DWORD>((wcslen(description) + 1) * sizeof(wchar_t))) != FALSE;
  ok = ok && ::SetupDiSetDeviceRegistryPropertyW(set, &device, SPDRP_HARDWAREID,
                                                 reinterpret_cast<const BYTE*>(ids.data()),
                                                 static_cast<DWORD>(ids.size() * sizeof(wchar_t))) != FALSE;
  ok = ok && ::SetupDiRegisterDeviceInfo(set, &device, 0, nullptr, nullptr, nullptr) != FALSE;
  if (!ok) std::fprintf(stderr, "staging failed: %lu\n", ::GetLastError());
  ::SetupDiDestroyDeviceInfoList(set);
  return ok;
}

std::string Property(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property, bool& found) {
  wchar_t value[2048] = {};
  found = ::SetupDiGetDeviceRegistryPropertyW(set, &device, property, nullptr,
                                              reinterpret_cast<BYTE*>(value),
                                              sizeof value - sizeof(wchar_t), nullptr) != FALSE;
  return found ? Narrow(value) : std::string();
}

// One device's lines as the listing writes them.
std::string DeviceLines(HDEVINFO set, SP_DEVINFO_DATA& device) {
  std::string text;
  bool found = false;
  const std::string description = Property(set, device, SPDRP_DEVICEDESC, found);
  if (found) text += description + " ; ";
  const std::string hardwareId = Property(set, device, SPDRP_HARDWAREID, found);
  if (found) text += hardwareId + " ; ";
  text += "\r\n";
  ULONG status = 0;
  ULONG problem = 0;
  if (::CM_Get_DevNode_Status(&status, &problem, device.DevInst, 0) == CR_SUCCESS &&
      (status & DN_HAS_PROBLEM)) {
    text += "^ Status code (dec): " + std::to_string(problem) + ". <name>\r\n";
  }
  return text;
}

std::string ClassListing(const wchar_t* name, const char* header) {
  GUID guids[8];
  DWORD count = 0;
  ::SetupDiClassGuidsFromNameW(name, guids, 8, &count);
  if (count == 0) return std::string();
  HDEVINFO set = ::SetupDiGetClassDevsW(&guids[0], nullptr, nullptr, DIGCF_PRESENT);
  if (set == INVALID_HANDLE_VALUE) return std::string();
  std::string text = header;
  SP_DEVINFO_DATA device = {};
  device.cbSize = sizeof device;
  for (DWORD index = 0; ::SetupDiEnumDeviceInfo(set, index, &device); ++index) {
    text += DeviceLines(set, device);
  }
  ::SetupDiDestroyDeviceInfoList(set);
  return text + "\r\n";
}

// Present devices whose class GUID is missing or none.
std::string NoClassListing(const char* header) {
  HDEVINFO set = ::SetupDiGetClassDevsW(nullptr, nullptr, nullptr, DIGCF_PRESENT | DIGCF_ALLCLASSES);
  if (set == INVALID_HANDLE_VALUE) return std::string();
  std::string text = header;
  SP_DEVINFO_DATA device = {};
  device.cbSize = sizeof device;
  for (DWORD index = 0; ::SetupDiEnumDeviceInfo(set, index, &device); ++index) {
    if (std::memcmp(&device.ClassGuid, &kNoClass, sizeof kNoClass) != 0) continue;
    text += DeviceLines(set, device);
  }
  ::SetupDiDestroyDeviceInfoList(set);
  return text + "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 2 ? argv[1] : "";
  if (mode == "stage") {
    const bool scanner = Stage(L"IMAGE", kImageClass, L"Lumora II Ultrasound Probe",
                               L"USB\\VID_1FC9&PID_2017&REV_0200");
    const bool footswitch = Stage(L"UNKNOWN", kNoClass, L"Lumora Footswitch",
                                  L"USB\\VID_1FC9&PID_2020&REV_0100");
    return scanner && footswitch ? 0 : 1;
  }
  if (mode == "expect" && argc >= 3) {
    const std::string text =
        ClassListing(L"USB", "*** Universal Serial Bus controllers *** \r\n") + "\r\n" +
        ClassListing(L"MEDIA", "*** Sound, video and game controllers *** \r\n") + "\r\n" +
        ClassListing(L"Image", "*** Imaging devices *** \r\n") + "\r\n" +
        NoClassListing("*** Other devices *** \r\n");
    FILE* file = std::fopen(argv[2], "wb");
    if (!file) return 2;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return 0;
  }
  return 3;
}
