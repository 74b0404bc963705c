// The system's temporary folder and the unique file names made in a folder.
#pragma once

#include <optional>
#include <string>

namespace platform {

enum class FolderCreation { kCreated, kAlreadyExists, kFailed };

class TempFolder {
 public:
  virtual ~TempFolder() = default;
  // GetTempPathA into a buffer of 260 characters, usually ending in a
  // backslash; nothing when the path does not fit or the call fails (a
  // length of 0, which as a folder would be the working directory).
  virtual std::optional<std::string> Path() = 0;
  // CreateDirectoryA; kAlreadyExists only for ERROR_ALREADY_EXISTS.
  virtual FolderCreation CreateFolder(const std::string& path) = 0;
  // GetTempFileNameA with unique number 0: the system creates an empty
  // "<prefix><hex>.tmp" in `folder` and returns its full name; nothing when
  // it fails.
  virtual std::optional<std::string> MakeFileName(const std::string& folder,
                                                  const std::string& prefix) = 0;
};

TempFolder& GetTempFolder();

}  // namespace platform
