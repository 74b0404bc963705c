#include <windows.h>

#include "platform/folder_search.h"
#include "platform/win/last_error.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

struct FindTraits {
  using Handle = HANDLE;
  static Handle Invalid() { return INVALID_HANDLE_VALUE; }
  static bool IsValid(Handle h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
  static void Close(Handle h) { ::FindClose(h); }
};
using ScopedFind = win::ScopedGeneric<FindTraits>;

FoundEntry EntryOf(const WIN32_FIND_DATAA& data) {
  FoundEntry entry;
  entry.name = data.cFileName;
  entry.attributes = data.dwFileAttributes;
  entry.creation.ticks = static_cast<uint64_t>(data.ftCreationTime.dwHighDateTime) << 32 |
                         data.ftCreationTime.dwLowDateTime;
  return entry;
}

class WinFolderSearch : public FolderSearch {
 public:
  WinFolderSearch(ScopedFind search, const WIN32_FIND_DATAA& first)
      : search_(std::move(search)), entry_(EntryOf(first)) {}

  const FoundEntry& Entry() const override { return entry_; }

  Status Next() override {
    WIN32_FIND_DATAA data;
    if (!::FindNextFileA(search_.Get(), &data)) return Status::Fail(win::LastError());
    entry_ = EntryOf(data);
    return Status::Ok();
  }

 private:
  ScopedFind search_;
  FoundEntry entry_;
};

class WinFolderSearches : public FolderSearches {
 public:
  Result<std::unique_ptr<FolderSearch>> FindFirst(const std::string& pattern) override {
    using Found = Result<std::unique_ptr<FolderSearch>>;
    if (pattern.size() >= kMaxPath) return Found::Fail(kErrorFilenameExcedRange);
    WIN32_FIND_DATAA data;
    ScopedFind search(::FindFirstFileA(pattern.c_str(), &data));
    if (!search.IsValid()) return Found::Fail(win::LastError());
    return Found::Ok(std::make_unique<WinFolderSearch>(std::move(search), data));
  }
};

}  // namespace

FolderSearches& GetFolderSearches() {
  static WinFolderSearches searches;
  return searches;
}

}  // namespace platform
