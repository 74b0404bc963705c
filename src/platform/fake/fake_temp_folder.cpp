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

platform::Result<std::string> FakeTempFolder::Path() {
  using Found = platform::Result<std::string>;
  if (CallFails("disk.TempPath")) return Found::Fail(platform::kErrorAccessDenied);
  if (tempPath.empty()) return Found::Fail(platform::kErrorAccessDenied);
  if (tempPath.size() >= platform::kMaxPath) return Found::Fail(platform::kErrorInsufficientBuffer);
  return Found::Ok(tempPath);
}

platform::Status FakeTempFolder::CreateFolder(const std::string& path) {
  using platform::Status;
  createdFolders.push_back(path);
  if (CallFails("disk.CreateFolder")) return Status::Fail(platform::kErrorAccessDenied);
  if (!path.empty() && FileStore().Find(path)) return Status::Fail(platform::kErrorAlreadyExists);
  if (creationFails) return Status::Fail(platform::kErrorAccessDenied);
  // CreateDirectoryA makes one folder, never the ones on its way.
  if (path.empty() || !FileStore().ParentExists(path)) {
    return Status::Fail(platform::kErrorPathNotFound);
  }
  FileStore().AddFolder(path);
  return Status::Ok();
}

platform::Result<std::string> FakeTempFolder::MakeFileName(const std::string& folder,
                                                           const std::string& prefix) {
  using Made = platform::Result<std::string>;
  nameFolders.push_back(folder);
  if (CallFails("disk.MakeFileName")) return Made::Fail(platform::kErrorAccessDenied);
  // Every unique number taken.
  if (fileNamesFail) return Made::Fail(platform::kErrorFileExists);
  if (!IsFolder(folder)) return Made::Fail(platform::kErrorPathNotFound);
  char number[16];
  std::snprintf(number, sizeof number, "%X", nextNumber_++);
  std::string name = folder;
  if (name.empty() || name.back() != '\\') name += '\\';
  name += prefix.substr(0, 3) + number + ".tmp";
  FileStore().AddFile(name, "");
  return Made::Ok(name);
}

FakeTempFolder& TempFolder() {
  static FakeTempFolder folder;
  return folder;
}

}  // namespace fake

platform::TempFolder& platform::GetTempFolder() { return fake::TempFolder(); }
