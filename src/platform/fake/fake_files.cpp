#include "platform/fake/fake_files.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/fake/fake_names.h"
#include "platform/fake/fault_point.h"
#include "platform/file_path_forms.h"
#include "platform/fake/fake_reset.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { Files() = FakeFiles(); });

}  // namespace

void FakeFiles::Add(const std::string& path, const std::string& bytes) {
  files_[NormalPath(path)] = bytes;
}

void FakeFiles::AddFolder(const std::string& path) { folders_.insert(NormalPath(path)); }

void FakeFiles::AddUnreadable(const std::string& path) {
  files_[NormalPath(path)];
  unreadable_.insert(NormalPath(path));
}

void FakeFiles::AddThrowingOnRead(const std::string& path) {
  files_[NormalPath(path)];
  throwing_.insert(NormalPath(path));
}

void FakeFiles::DenyWritesUnder(const std::string& folder) { deniedFolders_.insert(NormalPath(folder)); }

std::optional<std::string> FakeFiles::Content(const std::string& path) const {
  const auto found = files_.find(NormalPath(path));
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

std::string FakeFiles::FullPath(const std::string& path) const {
  if (path.size() >= 2 && (path[1] == ':' || (path[0] == '\\' && path[1] == '\\'))) return path;
  if (!path.empty() && path[0] == '\\') return currentDirectory.substr(0, 2) + path;
  return currentDirectory + "\\" + path;
}

std::optional<std::string> FakeFiles::ReadAll(const std::string& path) {
  if (CallFails("disk.ReadAll")) return std::nullopt;
  if (!platform::IsDiskOrSharePath(FullPath(path))) return std::nullopt;
  if (throwing_.count(NormalPath(path))) throw std::runtime_error("read error");
  if (unreadable_.count(NormalPath(path))) return std::nullopt;
  return Content(path);
}

platform::Status FakeFiles::ReadInChunks(const std::string& path,
                                        const platform::ChunkSink& sink) {
  if (CallFails("disk.ReadInChunks")) return platform::Status::Fail(kFaultAccessDenied);
  const std::optional<std::string> bytes = ReadAll(path);
  if (!bytes) return platform::Status::Fail(2);  // ERROR_FILE_NOT_FOUND
  const size_t run = std::max<size_t>(1, std::min(chunkBytes, platform::kReadChunkBytes));
  for (size_t at = 0; at < bytes->size(); at += run) {
    if (at >= failReadAfter) return platform::Status::Fail(30);  // ERROR_READ_FAULT
    const size_t size = std::min({run, bytes->size() - at, failReadAfter - at});
    sink(bytes->data() + at, size);
  }
  if (failReadAfter < bytes->size()) return platform::Status::Fail(30);
  return platform::Status::Ok();
}

bool FakeFiles::Exists(const std::string& path) {
  if (CallFails("disk.Exists")) return false;
  return Content(path).has_value() || folders_.count(NormalPath(path)) > 0;
}

bool FakeFiles::WriteAll(const std::string& path, const std::string& bytes) {
  ++writes;
  if (CallFails("disk.WriteAll")) return false;
  const std::string normal = NormalPath(path);
  if (folders_.count(normal)) return false;
  for (const std::string& folder : deniedFolders_)
    if (normal.compare(0, folder.size(), folder) == 0) return false;
  files_[normal] = bytes;
  unreadable_.erase(normal);
  return true;
}

platform::Status FakeFiles::CreateNew(const std::string& path, const std::string& bytes) {
  if (CallFails("disk.CreateNew")) return platform::Status::Fail(kFaultAccessDenied);
  if (Content(path)) return platform::Status::Fail(platform::kErrorFileExists);
  if (!WriteAll(path, bytes)) return platform::Status::Fail(5);  // ERROR_ACCESS_DENIED
  created.push_back(path);
  return platform::Status::Ok();
}

platform::Status FakeFiles::Remove(const std::string& path) {
  if (CallFails("disk.Remove")) return platform::Status::Fail(kFaultAccessDenied);
  if (!files_.erase(NormalPath(path))) return platform::Status::Fail(2);  // ERROR_FILE_NOT_FOUND
  return platform::Status::Ok();
}

FakeFiles& Files() {
  static FakeFiles files;
  return files;
}

}  // namespace fake

platform::Files& platform::GetFiles() { return fake::Files(); }
