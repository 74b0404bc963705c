#include "platform/fake/fake_folder_search.h"

#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { FolderSearches() = FakeFolderSearches(); });

class FakeFolderSearch : public platform::FolderSearch {
 public:
  FakeFolderSearch(std::vector<platform::FoundEntry> entries, int& openSearches)
      : entries_(std::move(entries)), openSearches_(openSearches) {
    ++openSearches_;
  }
  ~FakeFolderSearch() override { --openSearches_; }

  const platform::FoundEntry& Entry() const override { return entries_[at_]; }
  platform::Status Next() override {
    if (CallFails("disk.FindNext")) return platform::Status::Fail(platform::kErrorAccessDenied);
    if (at_ + 1 >= entries_.size()) return platform::Status::Fail(platform::kErrorNoMoreFiles);
    ++at_;
    return platform::Status::Ok();
  }

 private:
  std::vector<platform::FoundEntry> entries_;
  size_t at_ = 0;
  int& openSearches_;
};

bool Matches(const char* pattern, const char* name) {
  for (; *pattern; ++pattern, ++name) {
    if (*pattern == '*') {
      for (const char* rest = name;; ++rest) {
        if (Matches(pattern + 1, rest)) return true;
        if (!*rest) return false;
      }
    }
    if (!*name || (*pattern != '?' && *pattern != *name)) return false;
  }
  return !*name;
}

// Whether `name` matches `pattern` with * and ?, without regard to case.
bool MatchesPattern(const std::string& pattern, const std::string& name) {
  return Matches(LowerCase(pattern).c_str(), LowerCase(name).c_str());
}

}  // namespace

platform::Result<std::unique_ptr<platform::FolderSearch>> FakeFolderSearches::FindFirst(
    const std::string& pattern) {
  using SearchResult = platform::Result<std::unique_ptr<platform::FolderSearch>>;
  if (CallFails("disk.FindFirst")) return SearchResult::Fail(platform::kErrorAccessDenied);
  patterns.push_back(pattern);
  if (pattern.size() >= platform::kMaxPath) {
    return SearchResult::Fail(platform::kErrorFilenameExcedRange);
  }
  const std::string normal = NormalFilePath(pattern);
  const size_t slash = normal.find_last_of('\\');
  const std::string folder = slash == std::string::npos ? std::string() : normal.substr(0, slash);
  const std::string filePattern = slash == std::string::npos ? normal : normal.substr(slash + 1);
  const FakeFileStore& files = FileStore();
  const FakeFileStore::Entry* folderEntry = files.Find(folder);
  if (!folderEntry || !folderEntry->IsFolder() ||
      unsearchable.count(folder)) {
    return SearchResult::Fail(platform::kErrorPathNotFound);
  }
  std::vector<platform::FoundEntry> found;
  for (const char* dots : {".", ".."}) {
    if (MatchesPattern(filePattern, dots)) {
      found.push_back({dots, platform::kFileAttributeDirectory, folderEntry->creation});
    }
  }
  for (const FakeFileStore::Entry* entry : files.Children(folder)) {
    const std::string name = entry->path.substr(entry->path.find_last_of("\\/") + 1);
    if (MatchesPattern(filePattern, name)) found.push_back({name, entry->attributes, entry->creation});
  }
  if (found.empty()) return SearchResult::Fail(platform::kErrorFileNotFound);
  return SearchResult::Ok(std::make_unique<FakeFolderSearch>(std::move(found), openSearches));
}

FakeFolderSearches& FolderSearches() {
  static FakeFolderSearches searches;
  return searches;
}

}  // namespace fake

platform::FolderSearches& platform::GetFolderSearches() { return fake::FolderSearches(); }
