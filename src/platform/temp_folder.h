// The system's temporary folder and the unique file names made in a folder.
#pragma once

#include <string>

#include "platform/result.h"
#include "platform/win32_errors.h"

namespace platform {

class TempFolder {
 public:
  virtual ~TempFolder() = default;
  // GetTempPathA into a buffer of 260 characters, usually ending in a
  // backslash. A path that does not fit fails with kErrorInsufficientBuffer;
  // a length of 0, which as a folder would be the working directory, with
  // the call's code.
  virtual Result<std::string> Path() = 0;
  // CreateDirectoryA: kErrorAlreadyExists for a folder that is there, and
  // kErrorPathNotFound when the folder it goes in is not (one level at a
  // time).
  virtual Status CreateFolder(const std::string& path) = 0;
  // GetTempFileNameA with unique number 0: the system creates an empty
  // "<prefix><hex>.tmp" in `folder` and returns its full name.
  virtual Result<std::string> MakeFileName(const std::string& folder,
                                           const std::string& prefix) = 0;
};

TempFolder& GetTempFolder();

}  // namespace platform
