#include "platform/fake/fake_files.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"

namespace fake {
namespace {

constexpr size_t kPathCapacity = 260;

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

std::optional<std::string> FakeFiles::ReadAll(const std::string& path) {
  if (throwing_.count(NormalPath(path))) throw std::runtime_error("read error");
  if (unreadable_.count(NormalPath(path))) return std::nullopt;
  return Content(path);
}

bool FakeFiles::Exists(const std::string& path) {
  return Content(path).has_value() || folders_.count(NormalPath(path)) > 0;
}

std::string FakeFiles::CurrentDirectory() {
  return currentDirectory.size() < kPathCapacity ? currentDirectory : std::string();
}

bool FakeFiles::WriteAll(const std::string& path, const std::string& bytes) {
  ++writes;
  const std::string normal = NormalPath(path);
  if (folders_.count(normal)) return false;
  for (const std::string& folder : deniedFolders_)
    if (normal.compare(0, folder.size(), folder) == 0) return false;
  files_[normal] = bytes;
  unreadable_.erase(normal);
  return true;
}

FakeFiles& Files() {
  static FakeFiles files;
  return files;
}

}  // namespace fake

platform::Files& platform::GetFiles() { return fake::Files(); }
