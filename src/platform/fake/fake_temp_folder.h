// The temporary folder over the machine's one file store
// (fake_file_store.h): the folders it makes and GetTempFileNameA's empty
// files land there.
#pragma once

#include <string>
#include <vector>

#include "platform/fake/fake_file_store.h"
#include "platform/temp_folder.h"

namespace fake {

class FakeTempFolder : public platform::TempFolder {
 public:
  platform::Result<std::string> Path() override;
  platform::Status CreateFolder(const std::string& path) override;
  platform::Result<std::string> MakeFileName(const std::string& folder,
                                             const std::string& prefix) override;

  // What GetTempPathA answers; 260 characters or more do not fit its buffer;
  // empty: the call fails. The store holds the default folder.
  std::string tempPath = kTempFolderPath;
  // CreateDirectoryA of a missing folder fails for another reason than
  // ERROR_ALREADY_EXISTS (no rights).
  bool creationFails = false;
  // GetTempFileNameA fails in every folder (all unique numbers taken).
  bool fileNamesFail = false;
  // The folder of every CreateDirectoryA and GetTempFileNameA call, in order.
  std::vector<std::string> createdFolders;
  std::vector<std::string> nameFolders;

 private:
  unsigned nextNumber_ = 0x3A7;
};

FakeTempFolder& TempFolder();

}  // namespace fake
