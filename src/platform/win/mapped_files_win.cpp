#include <windows.h>

#include "platform/mapped_files.h"
#include "platform/win/last_error.h"
#include "platform/win/open_for_reading.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

class WinMappedFile : public MappedFile {
 public:
  explicit WinMappedFile(win::ScopedHandle file) : file_(std::move(file)) {}
  ~WinMappedFile() override {
    if (view_) ::UnmapViewOfFile(view_);
  }
  // Maps the whole file; without bytes when it is empty or cannot be mapped.
  void Map() {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file_.Get(), &size) || size.QuadPart == 0 ||
        static_cast<unsigned long long>(size.QuadPart) > SIZE_MAX) {
      return;
    }
    mapping_ = win::ScopedHandle(
        ::CreateFileMappingA(file_.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping_.IsValid()) return;
    view_ = ::MapViewOfFile(mapping_.Get(), FILE_MAP_READ, 0, 0, 0);
    if (view_) size_ = static_cast<size_t>(size.QuadPart);
  }
  const uint8_t* Data() const override { return static_cast<const uint8_t*>(view_); }
  size_t Size() const override { return size_; }
  Result<FileFacts> Facts() const override {
    BY_HANDLE_FILE_INFORMATION data;
    if (!::GetFileInformationByHandle(file_.Get(), &data)) {
      return Result<FileFacts>::Fail(win::LastError());
    }
    FileFacts facts;
    facts.size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    facts.lastWriteTime =
        (uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
    return Result<FileFacts>::Ok(facts);
  }

 private:
  win::ScopedHandle file_;
  win::ScopedHandle mapping_;
  const void* view_ = nullptr;
  size_t size_ = 0;
};

std::string Trimmed(std::string folder) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

template <typename Call>
std::string FolderFrom(Call call) {
  char path[MAX_PATH] = {};
  const DWORD length = call(path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::string();
  return Trimmed(std::string(path, length));
}

class WinMappedFiles : public MappedFiles {
 public:
  Result<std::unique_ptr<MappedFile>> MapReadOnly(const std::string& path) override {
    using Mapped = Result<std::unique_ptr<MappedFile>>;
    win::ScopedHandle file = win::OpenForReading(path, win::Reach::kDrivesOnly);
    if (!file.IsValid()) return Mapped::Fail(win::LastError());
    auto mapped = std::make_unique<WinMappedFile>(std::move(file));
    mapped->Map();
    return Mapped::Ok(std::move(mapped));
  }

  std::vector<std::string> LoaderSearchFolders() override {
    std::vector<std::string> folders;
    const auto add = [&folders](const std::string& folder) {
      if (!folder.empty()) folders.push_back(folder);
    };
    std::string program = FolderFrom([](char* p, DWORD n) { return ::GetModuleFileNameA(nullptr, p, n); });
    const size_t slash = program.find_last_of('\\');
    add(slash == std::string::npos ? std::string() : program.substr(0, slash));
    add(FolderFrom([](char* p, DWORD n) { return ::GetSystemDirectoryA(p, n); }));
    const std::string windows = FolderFrom([](char* p, DWORD n) { return ::GetWindowsDirectoryA(p, n); });
    add(windows.empty() ? windows : windows + "\\System");
    add(windows);
    add(FolderFrom([](char* p, DWORD n) { return ::GetCurrentDirectoryA(n, p); }));
    const DWORD pathSize = ::GetEnvironmentVariableA("PATH", nullptr, 0);
    if (pathSize > 0) {
      std::string path(pathSize, '\0');
      const DWORD length = ::GetEnvironmentVariableA("PATH", &path[0], pathSize);
      path.resize(length < pathSize ? length : 0);
      size_t start = 0;
      while (start <= path.size()) {
        const size_t end = path.find(';', start);
        add(Trimmed(path.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
      }
    }
    return folders;
  }
};

}  // namespace

MappedFiles& GetMappedFiles() {
  static WinMappedFiles files;
  return files;
}

}  // namespace platform
