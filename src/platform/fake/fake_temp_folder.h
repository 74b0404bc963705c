// A temporary folder and the folders that exist, as the test sets them.
// GetTempFileNameA's empty file lands in the fake files. Folder names compare
// without regard to case, with / and \ alike and with or without a trailing
// backslash.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/temp_folder.h"

namespace fake {

class FakeTempFolder : public platform::TempFolder {
 public:
  FakeTempFolder();

  void AddFolder(const std::string& path);
  void RemoveFolder(const std::string& path);
  bool FolderExists(const std::string& path) const;

  std::optional<std::string> Path() override;
  platform::FolderCreation CreateFolder(const std::string& path) override;
  std::optional<std::string> MakeFileName(const std::string& folder,
                                          const std::string& prefix) override;

  // What GetTempPathA answers; 260 characters or more do not fit its buffer;
  // empty: the call fails.
  std::string tempPath = "C:\\users\\tech\\Temp\\";
  // CreateDirectoryA of a missing folder fails for another reason than
  // ERROR_ALREADY_EXISTS (no rights, missing parent).
  bool creationFails = false;
  // GetTempFileNameA fails in every folder (all unique numbers taken).
  bool fileNamesFail = false;
  // The folder of every CreateDirectoryA and GetTempFileNameA call, in order.
  std::vector<std::string> createdFolders;
  std::vector<std::string> nameFolders;

 private:
  std::set<std::string> folders_;
  unsigned nextNumber_ = 0x3A7;
};

FakeTempFolder& TempFolder();

}  // namespace fake
