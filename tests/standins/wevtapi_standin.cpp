// Stands in for the system's wevtapi.dll: the seven functions the Setup
// section calls, serving three Setup events (two errors and a warning at
// known UTC times). Every call is a line of wevtapi_calls.txt beside this
// library's own file, so a test can tell which copy was loaded.
#include <windows.h>
#include <winevt.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct StandinEvent {
  ULONGLONG time;  // FILETIME, UTC
  const wchar_t* provider;
  const wchar_t* message;
  const wchar_t* level;
};

// 2023-02-28 10:00, 11:00 and 12:00 UTC, oldest first.
constexpr ULONGLONG kTen = 133220520000000000ull;
constexpr ULONGLONG kHour = 36000000000ull;
const StandinEvent kEvents[] = {
    {kTen, L"Microsoft-Windows-Servicing", L"Package KB5000001 failed to install.", L"Error"},
    {kTen + kHour, L"Microsoft-Windows-Servicing", L"A restart is pending.", L"Warning"},
    {kTen + 2 * kHour, L"Setup", L"Update of the scanner driver failed.", L"Error"},
};
constexpr DWORD kEventCount = sizeof kEvents / sizeof kEvents[0];

// Handles: 1 the render context, 2 the query, 0x100 + n event n, 0x200 + n
// the publisher metadata of event n.
constexpr UINT_PTR kContext = 1;
constexpr UINT_PTR kQuery = 2;
constexpr UINT_PTR kEventBase = 0x100;
constexpr UINT_PTR kMetadataBase = 0x200;

HINSTANCE g_module = nullptr;
bool g_reverse = false;
DWORD g_next = 0;

void Record(const std::string& line) {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(g_module, path, MAX_PATH);
  std::string file(path, length);
  file = file.substr(0, file.find_last_of('\\') + 1) + "wevtapi_calls.txt";
  HANDLE out = ::CreateFileA(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return;
  const std::string bytes = line + "\r\n";
  DWORD written = 0;
  ::WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(out);
}

std::string Narrow(const wchar_t* text) {
  std::string narrow;
  for (; text && *text; ++text) narrow.push_back(static_cast<char>(*text));
  return narrow;
}

const StandinEvent* EventOf(EVT_HANDLE handle) {
  const UINT_PTR value = reinterpret_cast<UINT_PTR>(handle);
  if (value < kEventBase || value >= kEventBase + kEventCount) return nullptr;
  return &kEvents[value - kEventBase];
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_module = module;
  return TRUE;
}

__declspec(dllexport) EVT_HANDLE WINAPI EvtCreateRenderContext(DWORD count, LPCWSTR* paths,
                                                              DWORD flags) {
  std::string line = "EvtCreateRenderContext " + std::to_string(flags);
  for (DWORD i = 0; i < count; ++i) line += " " + Narrow(paths[i]);
  Record(line);
  return reinterpret_cast<EVT_HANDLE>(kContext);
}

__declspec(dllexport) EVT_HANDLE WINAPI EvtQuery(EVT_HANDLE session, LPCWSTR path, LPCWSTR query,
                                                DWORD flags) {
  Record("EvtQuery " + std::string(session ? "remote" : "local") + " " + Narrow(path) + " " +
         Narrow(query) + " " + std::to_string(flags));
  if (Narrow(path) != "Setup") {
    ::SetLastError(ERROR_EVT_CHANNEL_NOT_FOUND);
    return nullptr;
  }
  g_reverse = (flags & EvtQueryReverseDirection) != 0;
  g_next = 0;
  return reinterpret_cast<EVT_HANDLE>(kQuery);
}

__declspec(dllexport) BOOL WINAPI EvtNext(EVT_HANDLE, DWORD size, EVT_HANDLE* events, DWORD,
                                         DWORD, PDWORD returned) {
  *returned = 0;
  while (g_next < kEventCount && *returned < size) {
    const DWORD index = g_reverse ? kEventCount - 1 - g_next : g_next;
    events[(*returned)++] = reinterpret_cast<EVT_HANDLE>(kEventBase + index);
    ++g_next;
  }
  Record("EvtNext " + std::to_string(size) + " -> " + std::to_string(*returned));
  if (*returned == 0) {
    ::SetLastError(ERROR_NO_MORE_ITEMS);
    return FALSE;
  }
  return TRUE;
}

__declspec(dllexport) BOOL WINAPI EvtRender(EVT_HANDLE context, EVT_HANDLE fragment, DWORD flags,
                                           DWORD bufferSize, PVOID buffer, PDWORD used,
                                           PDWORD count) {
  const StandinEvent* event = EventOf(fragment);
  if (reinterpret_cast<UINT_PTR>(context) != kContext || !event || flags != EvtRenderEventValues) {
    ::SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const size_t providerBytes = (std::wcslen(event->provider) + 1) * sizeof(wchar_t);
  const DWORD needed = static_cast<DWORD>(4 * sizeof(EVT_VARIANT) + providerBytes);
  *used = needed;
  *count = 4;
  if (bufferSize < needed) {
    ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  auto* values = static_cast<EVT_VARIANT*>(buffer);
  std::memset(values, 0, 4 * sizeof(EVT_VARIANT));
  auto* provider = reinterpret_cast<wchar_t*>(values + 4);
  std::memcpy(provider, event->provider, providerBytes);
  values[0].Type = EvtVarTypeUInt64;
  values[0].UInt64Val = static_cast<UINT64>(event - kEvents) + 1;
  values[1].Type = EvtVarTypeFileTime;
  values[1].FileTimeVal = event->time;
  values[2].Type = EvtVarTypeString;
  values[2].StringVal = provider;
  values[3].Type = EvtVarTypeNull;
  return TRUE;
}

__declspec(dllexport) EVT_HANDLE WINAPI EvtOpenPublisherMetadata(EVT_HANDLE, LPCWSTR publisher,
                                                                LPCWSTR, LCID, DWORD) {
  for (DWORD i = 0; i < kEventCount; ++i) {
    if (std::wcscmp(publisher, kEvents[i].provider) == 0) {
      return reinterpret_cast<EVT_HANDLE>(kMetadataBase + i);
    }
  }
  ::SetLastError(ERROR_FILE_NOT_FOUND);
  return nullptr;
}

__declspec(dllexport) BOOL WINAPI EvtFormatMessage(EVT_HANDLE metadata, EVT_HANDLE event, DWORD,
                                                  DWORD, PEVT_VARIANT, DWORD flags,
                                                  DWORD bufferSize, LPWSTR buffer, PDWORD used) {
  const StandinEvent* served = EventOf(event);
  const wchar_t* text = nullptr;
  if (served && flags == EvtFormatMessageEvent && metadata) text = served->message;
  if (served && flags == EvtFormatMessageLevel) text = served->level;
  if (!text) {
    ::SetLastError(ERROR_EVT_MESSAGE_NOT_FOUND);
    return FALSE;
  }
  const DWORD needed = static_cast<DWORD>(std::wcslen(text) + 1);
  *used = needed;
  if (bufferSize < needed) {
    ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, text, needed * sizeof(wchar_t));
  return TRUE;
}

// WEVTAPI_STANDIN_FAILING_CLOSE names an event (its index above) whose
// handle fails to close.
__declspec(dllexport) BOOL WINAPI EvtClose(EVT_HANDLE handle) {
  char index[16] = {};
  if (::GetEnvironmentVariableA("WEVTAPI_STANDIN_FAILING_CLOSE", index, sizeof index) > 0 &&
      reinterpret_cast<UINT_PTR>(handle) == kEventBase + std::strtoul(index, nullptr, 10)) {
    Record("EvtClose fails");
    ::SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

}  // extern "C"
