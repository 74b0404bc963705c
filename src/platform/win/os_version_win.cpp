#include <windows.h>

#include <cstring>

#include "platform/os_version.h"
#include "platform/win/last_error.h"

namespace platform {
namespace {

static_assert(sizeof(OSVERSIONINFOEXA) == 156, "extended version structure");
static_assert(sizeof(OSVERSIONINFOA) == 148, "basic version structure");

using GetVersionExAFunction = BOOL(WINAPI*)(LPOSVERSIONINFOA);
using GetNativeSystemInfoFunction = void(WINAPI*)(LPSYSTEM_INFO);

HMODULE Kernel32() { return ::GetModuleHandleA("KERNEL32.DLL"); }

// Looked up at run time: older systems lack some of these entries.
FARPROC Kernel32Function(const char* name) {
  const HMODULE module = Kernel32();
  return module ? ::GetProcAddress(module, name) : nullptr;
}

// The entry as its real type; the detour through a plain function pointer
// type keeps the compiler from reading the cast as a mistake.
template <typename Function>
Function Kernel32FunctionAs(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(Kernel32Function(name)));
}

std::string ServicePackText(const char (&text)[128]) {
  const void* nul = std::memchr(text, 0, sizeof text);
  return std::string(text, nul ? static_cast<const char*>(nul) - text : sizeof text);
}

// GetVersionExA with the structure `info` (basic or extended, told apart by
// its size); the fields both structures share.
template <typename VersionInfo>
Result<OsVersionInfo> QueryVersion(VersionInfo& info) {
  const auto getVersionEx = Kernel32FunctionAs<GetVersionExAFunction>("GetVersionExA");
  if (!getVersionEx) return Result<OsVersionInfo>::Fail(ERROR_PROC_NOT_FOUND);
  std::memset(&info, 0, sizeof info);
  info.dwOSVersionInfoSize = sizeof info;
  if (!getVersionEx(reinterpret_cast<LPOSVERSIONINFOA>(&info)))
    return Result<OsVersionInfo>::Fail(win::LastError());
  OsVersionInfo result;
  result.major = info.dwMajorVersion;
  result.minor = info.dwMinorVersion;
  result.build = info.dwBuildNumber;
  result.platformId = info.dwPlatformId;
  result.servicePack = ServicePackText(info.szCSDVersion);
  return Result<OsVersionInfo>::Ok(std::move(result));
}

class WinOsVersion : public OsVersion {
 public:
  bool HasKernel32() override { return Kernel32() != nullptr; }

  bool Kernel32Exports(const std::string& name) override {
    return Kernel32Function(name.c_str()) != nullptr;
  }

  Result<OsVersionInfo> GetVersionExtended() override {
    OSVERSIONINFOEXA info;
    Result<OsVersionInfo> result = QueryVersion(info);
    if (!result) return result;
    result->servicePackMajor = info.wServicePackMajor;
    result->servicePackMinor = info.wServicePackMinor;
    result->suiteMask = info.wSuiteMask;
    result->productType = info.wProductType;
    return result;
  }

  Result<OsVersionInfo> GetVersionBasic() override {
    OSVERSIONINFOA info;
    return QueryVersion(info);
  }

  uint32_t GetVersion() override { return ::GetVersion(); }

  uint32_t SystemProcessorArchitecture() override {
    SYSTEM_INFO info;
    std::memset(&info, 0, sizeof info);
    ::GetSystemInfo(&info);
    return info.wProcessorArchitecture;
  }

  Result<uint32_t> NativeProcessorArchitecture() override {
    const auto getNativeSystemInfo =
        Kernel32FunctionAs<GetNativeSystemInfoFunction>("GetNativeSystemInfo");
    if (!getNativeSystemInfo) return Result<uint32_t>::Fail(ERROR_PROC_NOT_FOUND);
    SYSTEM_INFO info;
    std::memset(&info, 0, sizeof info);
    getNativeSystemInfo(&info);
    return Result<uint32_t>::Ok(info.wProcessorArchitecture);
  }

  int GetSystemMetrics(int index) override { return ::GetSystemMetrics(index); }

  bool VersionAtLeast(uint32_t major, uint32_t minor) override {
    OSVERSIONINFOEXW wanted;
    std::memset(&wanted, 0, sizeof wanted);
    wanted.dwOSVersionInfoSize = sizeof wanted;
    wanted.dwMajorVersion = major;
    wanted.dwMinorVersion = minor;
    wanted.wServicePackMajor = 0;
    ULONGLONG conditions = 0;
    conditions = ::VerSetConditionMask(conditions, VER_MAJORVERSION, VER_GREATER_EQUAL);
    conditions = ::VerSetConditionMask(conditions, VER_MINORVERSION, VER_GREATER_EQUAL);
    conditions = ::VerSetConditionMask(conditions, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    return ::VerifyVersionInfoW(&wanted, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR,
                                conditions) != FALSE;
  }
};

}  // namespace

OsVersion& GetOsVersion() {
  static WinOsVersion osVersion;
  return osVersion;
}

}  // namespace platform
