// The path of a module of this process, as GetModuleFileNameA gives it.
#pragma once

#include <windows.h>

#include <string>

namespace platform::win {

// Into 260 characters; a truncated path is not the module's path, so a path
// that does not fit gives the empty text.
inline std::string ModuleFileName(HMODULE module) {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::string();
  return std::string(path, length);
}

}  // namespace platform::win
