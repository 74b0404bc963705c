#include "platform/fake/fake_temp_folder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/fake/fake_files.h"
#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"

namespace fake {
namespace {

constexpr std::size_t kTempPathBuffer = 260;

std::string Normal(std::string path) {
  path = NormalPath(std::move(path));
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

const ResetRegistration kReset([] { TempFolder() = FakeTempFolder(); });

}  // namespace

FakeTempFolder::FakeTempFolder() {
  AddFolder("C:\\");
  AddFolder(tempPath);
}

void FakeTempFolder::AddFolder(const std::string& path) { folders_.insert(Normal(path)); }

void FakeTempFolder::RemoveFolder(const std::string& path) { folders_.erase(Normal(path)); }

bool FakeTempFolder::FolderExists(const std::string& path) const {
  return folders_.count(Normal(path)) != 0;
}

std::optional<std::string> FakeTempFolder::Path() {
  if (CallFails("disk.TempPath")) return std::nullopt;
  if (tempPath.empty() || tempPath.size() >= kTempPathBuffer) return std::nullopt;
  return tempPath;
}

platform::FolderCreation FakeTempFolder::CreateFolder(const std::string& path) {
  createdFolders.push_back(path);
  if (CallFails("disk.CreateFolder")) return platform::FolderCreation::kFailed;
  if (FolderExists(path)) return platform::FolderCreation::kAlreadyExists;
  if (creationFails || path.empty()) return platform::FolderCreation::kFailed;
  AddFolder(path);
  return platform::FolderCreation::kCreated;
}

std::optional<std::string> FakeTempFolder::MakeFileName(const std::string& folder,
                                                        const std::string& prefix) {
  nameFolders.push_back(folder);
  if (CallFails("disk.MakeFileName")) return std::nullopt;
  if (fileNamesFail || !FolderExists(folder)) return std::nullopt;
  char number[16];
  std::snprintf(number, sizeof number, "%X", nextNumber_++);
  std::string name = folder;
  if (name.empty() || name.back() != '\\') name += '\\';
  name += prefix.substr(0, 3) + number + ".tmp";
  Files().Add(name, "");
  return name;
}

FakeTempFolder& TempFolder() {
  static FakeTempFolder folder;
  return folder;
}

}  // namespace fake

platform::TempFolder& platform::GetTempFolder() { return fake::TempFolder(); }
