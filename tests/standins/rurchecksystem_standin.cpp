// Stands in for the 4D rendering component's system-check library. Its check
// answers with the number written in rurcheck-result.txt beside the library
// (0, every requirement met, when there is no such file).
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

HMODULE g_module = nullptr;

int ChosenResult() {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(g_module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 0;
  std::string file(path, length);
  file = file.substr(0, file.find_last_of('\\') + 1) + "rurcheck-result.txt";
  HANDLE handle = ::CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return 0;
  char text[32] = {};
  DWORD read = 0;
  ::ReadFile(handle, text, sizeof text - 1, &read, nullptr);
  ::CloseHandle(handle);
  return static_cast<int>(std::strtol(text, nullptr, 10));
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_module = module;
  return TRUE;
}

__declspec(dllexport) int RUR_CheckSystem() { return ChosenResult(); }

}  // extern "C"
