#include "platform/fake/fake_file_store.h"

#include "platform/civil_time.h"
#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fake_wow64_redirection.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { FileStore() = FakeFileStore(); });

std::string ParentOf(const std::string& normalPath) {
  const size_t slash = normalPath.find_last_of('\\');
  return slash == std::string::npos ? std::string() : normalPath.substr(0, slash);
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

bool IsFull(const std::string& path) {
  return path.size() >= 2 &&
         (path[1] == ':' || ((path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/')));
}

bool Visible(const FakeFileStore::Entry& entry) {
  const bool off = Wow64Redirection().off;
  if (entry.view == FakeFileStore::View::kNativeOnly && !off) return false;
  if (entry.view == FakeFileStore::View::kRedirectedOnly && off) return false;
  return true;
}

}  // namespace

std::string NormalFilePath(const std::string& path) {
  std::string normal;
  for (const char c : NormalPath(path)) {
    // Past a share's leading pair, a run of separators is one.
    if (c == '\\' && normal.size() > 1 && normal.back() == '\\') continue;
    normal += c;
  }
  return normal;
}

platform::FileTime FileTimeOf(int year, int month, int day, int hour, int minute, int second) {
  platform::LocalTime time;
  time.year = year;
  time.month = month;
  time.day = day;
  time.hour = hour;
  time.minute = minute;
  time.second = second;
  return platform::FileTime{platform::kFileTimeOf1970 +
                            static_cast<uint64_t>(platform::SecondsFromCivil(time)) *
                                platform::kFileTicksPerSecond};
}

FakeFileStore::FakeFileStore() {
  AddFolder("C:");
  AddFolder(currentDirectory);
  AddFolder(kTempFolderPath);
}

std::string FakeFileStore::FullPath(const std::string& path) const {
  if (path.empty() || IsFull(path)) return path;
  if (path[0] == '\\' || path[0] == '/') return currentDirectory.substr(0, 2) + path;
  return currentDirectory + "\\" + path;
}

FakeFileStore::Entry& FakeFileStore::Insert(const std::string& path, uint32_t attributes) {
  const std::string full = WithoutTrailingSlash(FullPath(path));
  const std::string normal = NormalFilePath(full);
  const auto found = index_.find(normal);
  if (found != index_.end()) return entries_[found->second];
  const std::string parent = ParentOf(normal);
  if (!parent.empty()) AddFolder(full.substr(0, full.find_last_of("\\/")));
  entries_.push_back(Entry());
  entries_.back().path = full;
  entries_.back().attributes = attributes;
  index_[normal] = entries_.size() - 1;
  return entries_.back();
}

FakeFileStore::Entry& FakeFileStore::AddFolder(const std::string& path) {
  return Insert(path, platform::kFileAttributeDirectory);
}

FakeFileStore::Entry& FakeFileStore::AddFile(const std::string& path, const std::string& content) {
  Entry& entry = Insert(path, platform::kFileAttributeNormal);
  entry.content = content;
  return entry;
}

FakeFileStore::Entry& FakeFileStore::AddFile(const std::string& path,
                                             const std::vector<uint8_t>& bytes) {
  return AddFile(path, std::string(bytes.begin(), bytes.end()));
}

bool FakeFileStore::Remove(const std::string& path) {
  const std::string normal = Resolve(path);
  if (!index_.erase(normal)) return false;
  const std::string below = normal + "\\";
  for (auto it = index_.begin(); it != index_.end();) {
    it = it->first.compare(0, below.size(), below) == 0 ? index_.erase(it) : std::next(it);
  }
  return true;
}

std::string FakeFileStore::Resolve(const std::string& path) const {
  std::string normal = WithoutTrailingSlash(NormalFilePath(FullPath(path)));
  // Junctions may lead into junctions; a loop ends here after enough rounds.
  for (int round = 0; round < 64; ++round) {
    bool replaced = false;
    for (const auto& [junction, at] : index_) {
      const Entry& entry = entries_[at];
      if (entry.junctionTo.empty()) continue;
      if (normal == junction || normal.rfind(junction + "\\", 0) == 0) {
        normal = WithoutTrailingSlash(NormalFilePath(entry.junctionTo)) + normal.substr(junction.size());
        replaced = true;
        break;
      }
    }
    if (!replaced) break;
  }
  return normal;
}

const FakeFileStore::Entry* FakeFileStore::Find(const std::string& path) const {
  const auto found = index_.find(Resolve(path));
  if (found == index_.end()) return nullptr;
  const Entry& entry = entries_[found->second];
  return Visible(entry) ? &entry : nullptr;
}

const FakeFileStore::Entry* FakeFileStore::FindNotFollowed(const std::string& path) const {
  const std::string normal = WithoutTrailingSlash(NormalFilePath(FullPath(path)));
  const size_t slash = normal.find_last_of('\\');
  const std::string at =
      slash == std::string::npos ? normal : Resolve(normal.substr(0, slash)) + normal.substr(slash);
  const auto found = index_.find(at);
  if (found == index_.end()) return nullptr;
  const Entry& entry = entries_[found->second];
  return Visible(entry) ? &entry : nullptr;
}

FakeFileStore::Entry* FakeFileStore::Find(const std::string& path) {
  return const_cast<Entry*>(static_cast<const FakeFileStore&>(*this).Find(path));
}

std::optional<std::string> FakeFileStore::Content(const std::string& path) const {
  const Entry* entry = Find(path);
  if (!entry || entry->IsFolder()) return std::nullopt;
  return entry->content;
}

bool FakeFileStore::ParentExists(const std::string& path) const {
  const std::string full = WithoutTrailingSlash(FullPath(path));
  const size_t slash = full.find_last_of("\\/");
  if (slash == std::string::npos) return false;
  const Entry* parent = Find(full.substr(0, slash));
  return parent && parent->IsFolder();
}

std::vector<const FakeFileStore::Entry*> FakeFileStore::Children(const std::string& folder) const {
  const std::string normal = Resolve(folder);
  std::vector<const Entry*> children;
  for (size_t at = entries_.size(); at-- > 0;) {
    const std::string path = NormalFilePath(entries_[at].path);
    if (ParentOf(path) != normal) continue;
    const auto live = index_.find(path);
    if (live == index_.end() || live->second != at) continue;  // removed, or replaced since
    if (Visible(entries_[at])) children.push_back(&entries_[at]);
  }
  return children;
}

FakeFileStore& FileStore() {
  static FakeFileStore store;
  return store;
}

}  // namespace fake
