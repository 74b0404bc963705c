#include "platform/fake/fake_temp_folder.h"

#include <cstdio>

#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"
#include "platform/folder_search.h"

namespace fake {
namespace {


const ResetRegistration kReset([] { TempFolder() = FakeTempFolder(); });

bool IsFolder(const std::string& path) {
  const FakeFileStore::Entry* entry = FileStore().Find(path);
  return entry && entry->IsFolder();
}

}  // namespace

std::optional<std::string> FakeTempFolder::Path() {
  if (CallFails("disk.TempPath")) return std::nullopt;
  if (tempPath.empty() || tempPath.size() >= platform::kMaxPath) return std::nullopt;
  return tempPath;
}

platform::FolderCreation FakeTempFolder::CreateFolder(const std::string& path) {
  createdFolders.push_back(path);
  if (CallFails("disk.CreateFolder")) return platform::FolderCreation::kFailed;
  if (!path.empty() && FileStore().Find(path)) return platform::FolderCreation::kAlreadyExists;
  // CreateDirectoryA makes one folder, never the ones on its way.
  if (creationFails || path.empty() || !FileStore().ParentExists(path)) {
    return platform::FolderCreation::kFailed;
  }
  FileStore().AddFolder(path);
  return platform::FolderCreation::kCreated;
}

std::optional<std::string> FakeTempFolder::MakeFileName(const std::string& folder,
                                                        const std::string& prefix) {
  nameFolders.push_back(folder);
  if (CallFails("disk.MakeFileName")) return std::nullopt;
  if (fileNamesFail || !IsFolder(folder)) return std::nullopt;
  char number[16];
  std::snprintf(number, sizeof number, "%X", nextNumber_++);
  std::string name = folder;
  if (name.empty() || name.back() != '\\') name += '\\';
  name += prefix.substr(0, 3) + number + ".tmp";
  FileStore().AddFile(name, "");
  return name;
}

FakeTempFolder& TempFolder() {
  static FakeTempFolder folder;
  return folder;
}

}  // namespace fake

platform::TempFolder& platform::GetTempFolder() { return fake::TempFolder(); }
