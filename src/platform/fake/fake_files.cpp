#include "platform/fake/fake_files.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {

std::string Normal(std::string path) {
  std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) {
    return c == '/' ? '\\' : static_cast<char>(std::tolower(c));
  });
  return path;
}

const ResetRegistration kReset([] { Files() = FakeFiles(); });

}  // namespace

void FakeFiles::Add(const std::string& path, const std::string& bytes) {
  files_[Normal(path)] = bytes;
}

void FakeFiles::AddUnreadable(const std::string& path) {
  files_[Normal(path)];
  unreadable_.insert(Normal(path));
}

void FakeFiles::AddThrowingOnRead(const std::string& path) {
  files_[Normal(path)];
  throwing_.insert(Normal(path));
}

void FakeFiles::DenyWritesUnder(const std::string& folder) { deniedFolders_.insert(Normal(folder)); }

std::optional<std::string> FakeFiles::Content(const std::string& path) const {
  const auto found = files_.find(Normal(path));
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> FakeFiles::ReadAll(const std::string& path) {
  if (throwing_.count(Normal(path))) throw std::runtime_error("read error");
  if (unreadable_.count(Normal(path))) return std::nullopt;
  return Content(path);
}

bool FakeFiles::WriteAll(const std::string& path, const std::string& bytes) {
  ++writes;
  const std::string normal = Normal(path);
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
