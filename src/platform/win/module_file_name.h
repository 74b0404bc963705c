// The path of a module of this process, as GetModuleFileNameA gives it.
#pragma once

#include <windows.h>

#include <string>

#include "platform/result.h"
#include "platform/win/last_error.h"
#include "platform/win32_errors.h"

namespace platform::win {

// Into 260 characters; a truncated path is not the module's path, so a path
// that does not fit fails with kErrorInsufficientBuffer.
inline Result<std::string> ModuleFileName(HMODULE module) {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(module, path, MAX_PATH);
  if (length == 0) return Result<std::string>::Fail(LastError());
  if (length >= MAX_PATH) return Result<std::string>::Fail(kErrorInsufficientBuffer);
  return Result<std::string>::Ok(std::string(path, length));
}

}  // namespace platform::win
