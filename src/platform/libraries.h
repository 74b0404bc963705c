// Loading libraries and their entry points: LoadLibraryExA, GetProcAddress,
// FindResourceA, LoadResource, SizeofResource, FreeLibrary,
// GetSystemDirectoryA, GetModuleFileNameA; LoadLibraryExW for UTF-16 paths.
//
// The program runs elevated: a library is never loaded by bare name, so that
// no folder of the search path can plant one. Each way of loading names its
// folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/win32_errors.h"

namespace platform {

// Win32 error codes the loaders give.

// A file name alone, with no folder in it: what the folder loads take.
inline bool IsBareFileName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos;
}

// A path that names its drive or share (C:\..., \\server\...): the loader
// takes it as it is, without a search.
template <typename Text>
bool IsFullPathText(const Text& path) {
  const auto separator = [](auto c) { return c == '\\' || c == '/'; };
  if (path.size() >= 3 && path[1] == ':' && separator(path[2])) {
    const auto drive = path[0];
    return (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
  }
  return path.size() >= 3 && separator(path[0]) && separator(path[1]) && !separator(path[2]);
}
inline bool IsFullPath(const std::string& path) { return IsFullPathText(path); }
inline bool IsFullPath(const std::u16string& path) { return IsFullPathText(path); }

// Resource types.
constexpr uint16_t kResourceMessageTable = 11;  // RT_MESSAGETABLE
constexpr uint16_t kResourceVersion = 16;       // RT_VERSION

// A loaded library; freed on destruction.
class Library {
 public:
  virtual ~Library() = default;
  Library() = default;
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // GetModuleFileNameA into 260 characters; a path that does not fit fails
  // with kErrorInsufficientBuffer, a library loaded as data (which the loader
  // keeps no path for) with kErrorModNotFound.
  virtual Result<std::string> Path() const = 0;
  // GetProcAddress; kErrorProcNotFound when the library has no such export.
  // Callers go through EntryPoint below for a typed pointer.
  virtual Result<void (*)()> RawEntry(const std::string& name) const = 0;
  // The bytes of resource `id` of `type` (FindResourceA, LoadResource,
  // SizeofResource), copied out of the module. Works on data-only loads too.
  virtual Result<std::vector<uint8_t>> ResourceBytes(uint16_t type, uint16_t id) const = 0;
};

// The typed entry point `name` of `library`. `Function` is the entry's
// function type, such as `int32_t()` or `HRESULT __stdcall(REFIID, void**)`.
template <typename Function>
Result<Function*> EntryPoint(const Library& library, const std::string& name) {
  Result<void (*)()> raw = library.RawEntry(name);
  if (!raw) return Result<Function*>::Fail(raw.error());
  // Through the generic function type, which every function pointer may be
  // converted to and from.
  return Result<Function*>::Ok(reinterpret_cast<Function*>(*raw));
}

class Libraries {
 public:
  virtual ~Libraries() = default;
  // `fileName` from the system folder (GetSystemDirectoryA), by full path.
  virtual Result<std::unique_ptr<Library>> LoadFromSystemFolder(const std::string& fileName) = 0;
  // `fileName` from this program's own folder (its module path), by full path.
  virtual Result<std::unique_ptr<Library>> LoadFromProgramFolder(const std::string& fileName) = 0;
  // LoadLibraryA of `path` as given: a full path that the caller means to test
  // for loading, the way the product would load it. Anything but a full path
  // is refused with kErrorModNotFound.
  virtual Result<std::unique_ptr<Library>> LoadFullPath(const std::string& path) = 0;
  // `path` as data only, for its resources and messages: never run, never
  // mapped as a program (LOAD_LIBRARY_AS_DATAFILE with
  // LOAD_LIBRARY_AS_IMAGE_RESOURCE, or the first alone where the system
  // refuses the second). Its entries cannot be called. Full paths only, as
  // for LoadFullPath.
  virtual Result<std::unique_ptr<Library>> LoadAsData(const std::string& path) = 0;
  // The same for a UTF-16 path (LoadLibraryExW), which may name files
  // outside the ANSI code page.
  virtual Result<std::unique_ptr<Library>> LoadWidePathAsData(const std::u16string& path) = 0;
  // GetSystemDirectoryA.
  virtual Result<std::string> SystemFolder() = 0;
};

Libraries& GetLibraries();

}  // namespace platform
