#include <windows.h>

#include "platform/libraries.h"
#include "platform/win/last_error.h"
#include "platform/win/module_file_name.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

// Not in every SDK the program is built with.
constexpr DWORD kLoadAsImageResource = 0x00000020;  // LOAD_LIBRARY_AS_IMAGE_RESOURCE

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

class WinLibrary : public Library {
 public:
  WinLibrary(win::ScopedLibrary library, bool dataOnly)
      : library_(std::move(library)), dataOnly_(dataOnly) {}

  Result<std::string> Path() const override {
    // A data-only module's handle is tagged; the loader keeps no path for it.
    if (dataOnly_) return Result<std::string>::Fail(kErrorModNotFound);
    return win::ModuleFileName(library_.Get());
  }

  Result<void (*)()> RawEntry(const std::string& name) const override {
    if (dataOnly_) return Result<void (*)()>::Fail(kErrorProcNotFound);
    const FARPROC address = ::GetProcAddress(library_.Get(), name.c_str());
    if (!address) return Result<void (*)()>::Fail(win::LastError());
    return Result<void (*)()>::Ok(reinterpret_cast<void (*)()>(address));
  }

  Result<std::vector<uint8_t>> ResourceBytes(uint16_t type, uint16_t id) const override {
    using Bytes = Result<std::vector<uint8_t>>;
    HRSRC found = ::FindResourceA(library_.Get(), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(type));
    if (!found) return Bytes::Fail(win::LastError());
    const DWORD size = ::SizeofResource(library_.Get(), found);
    HGLOBAL loaded = ::LoadResource(library_.Get(), found);
    if (!loaded) return Bytes::Fail(win::LastError());
    const void* data = ::LockResource(loaded);
    if (!data) return Bytes::Fail(win::LastError());
    const auto* begin = static_cast<const uint8_t*>(data);
    return Bytes::Ok(std::vector<uint8_t>(begin, begin + size));
  }

 private:
  win::ScopedLibrary library_;
  bool dataOnly_;
};

Result<std::unique_ptr<Library>> Loaded(HMODULE module, bool dataOnly) {
  using Loaded = Result<std::unique_ptr<Library>>;
  if (!module) return Loaded::Fail(win::LastError());
  return Loaded::Ok(std::make_unique<WinLibrary>(win::ScopedLibrary(module), dataOnly));
}

// Only a full path: a bare name would go through the search path.
Result<std::unique_ptr<Library>> LoadByFullPath(const std::string& folder,
                                                const std::string& fileName) {
  if (folder.empty() || !IsBareFileName(fileName)) {
    return Result<std::unique_ptr<Library>>::Fail(kErrorModNotFound);
  }
  const std::string path = folder + fileName;
  // The folder of the library itself serves its own dependencies.
  return Loaded(::LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH), false);
}

class WinLibraries : public Libraries {
 public:
  Result<std::unique_ptr<Library>> LoadFromSystemFolder(const std::string& fileName) override {
    const Result<std::string> folder = SystemFolder();
    return LoadByFullPath(folder ? *folder + "\\" : std::string(), fileName);
  }

  Result<std::unique_ptr<Library>> LoadFromProgramFolder(const std::string& fileName) override {
    return LoadByFullPath(FolderOf(win::ModuleFileName(nullptr).value_or("")), fileName);
  }

  Result<std::unique_ptr<Library>> LoadFullPath(const std::string& path) override {
    if (!IsFullPath(path)) return Result<std::unique_ptr<Library>>::Fail(kErrorModNotFound);
    return Loaded(::LoadLibraryA(path.c_str()), false);
  }

  Result<std::unique_ptr<Library>> LoadAsData(const std::string& path) override {
    if (!IsFullPath(path)) return Result<std::unique_ptr<Library>>::Fail(kErrorModNotFound);
    HMODULE module =
        ::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | kLoadAsImageResource);
    // Systems before Vista refuse the second flag.
    if (!module && ::GetLastError() == ERROR_INVALID_PARAMETER) {
      module = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }
    return Loaded(module, true);
  }

  Result<std::unique_ptr<Library>> LoadWidePathAsData(const std::u16string& path) override {
    if (!IsFullPath(path)) return Result<std::unique_ptr<Library>>::Fail(kErrorModNotFound);
    const auto* wide = reinterpret_cast<const wchar_t*>(path.c_str());
    HMODULE module = ::LoadLibraryExW(wide, nullptr, LOAD_LIBRARY_AS_DATAFILE | kLoadAsImageResource);
    if (!module && ::GetLastError() == ERROR_INVALID_PARAMETER) {
      module = ::LoadLibraryExW(wide, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }
    return Loaded(module, true);
  }

  Result<std::string> SystemFolder() override {
    char path[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryA(path, MAX_PATH);
    if (length == 0) return Result<std::string>::Fail(win::LastError());
    if (length >= MAX_PATH) return Result<std::string>::Fail(kErrorInsufficientBuffer);
    return Result<std::string>::Ok(std::string(path, length));
  }
};

}  // namespace

Libraries& GetLibraries() {
  static WinLibraries libraries;
  return libraries;
}

}  // namespace platform
