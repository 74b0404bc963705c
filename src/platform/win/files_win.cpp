#include <windows.h>

#include <limits>
#include <vector>

#include "platform/file_path_forms.h"
#include "platform/files.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

// Writes all of `bytes`; the file counts as written only once it is closed.
bool WriteAndClose(win::ScopedHandle file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const size_t left = bytes.size() - done;
    const DWORD chunk = left > (std::numeric_limits<DWORD>::max)()
                            ? (std::numeric_limits<DWORD>::max)()
                            : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!::WriteFile(file.Get(), bytes.data() + done, chunk, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  return ::CloseHandle(file.Take()) != 0;
}

// GetFullPathNameA: the path as the system will take it, with "." and ".."
// resolved and device names such as "CON" made plain; empty when it fails.
std::string FullPath(const std::string& path) {
  if (path.empty()) return std::string();
  std::vector<char> buffer(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = ::GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()),
                                            buffer.data(), nullptr);
    if (length == 0) return std::string();
    if (length < buffer.size()) return std::string(buffer.data(), length);
    // Too small: the answer is the size needed, NUL included.
    buffer.assign(length, '\0');
  }
}

// A file on a disk (not a pipe, console or other device), and not a folder.
bool IsRegularFile(HANDLE file) {
  if (::GetFileType(file) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION information = {};
  if (!::GetFileInformationByHandle(file, &information)) return false;
  return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The path made full, checked to be a drive or share path, and opened only
// when it is a regular disk file; an invalid handle otherwise, with the
// reason in GetLastError.
win::ScopedHandle OpenForReading(const std::string& path) {
  const std::string full = FullPath(path);
  if (!IsDiskOrSharePath(full)) {
    ::SetLastError(ERROR_INVALID_NAME);
    return win::ScopedHandle();
  }
  // Anonymous: should the name still reach a pipe, its server cannot act
  // as this process.
  win::ScopedHandle file(::CreateFileA(full.c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL | SECURITY_SQOS_PRESENT |
                                           SECURITY_ANONYMOUS,
                                       nullptr));
  if (file.IsValid() && !IsRegularFile(file.Get())) {
    file = win::ScopedHandle();
    ::SetLastError(ERROR_ACCESS_DENIED);
  }
  return file;
}

class WinFiles : public Files {
 public:
  std::optional<std::string> ReadAll(const std::string& path) override {
    std::string bytes;
    const Status read =
        ReadInChunks(path, [&bytes](const char* run, size_t size) { bytes.append(run, size); });
    if (!read) return std::nullopt;
    return bytes;
  }

  Status ReadInChunks(const std::string& path, const ChunkSink& sink) override {
    win::ScopedHandle file = OpenForReading(path);
    if (!file.IsValid()) return Status::Fail(::GetLastError());
    std::vector<char> chunk(kReadChunkBytes);
    for (;;) {
      DWORD read = 0;
      if (!::ReadFile(file.Get(), chunk.data(), static_cast<DWORD>(chunk.size()), &read, nullptr))
        return Status::Fail(::GetLastError());
      if (read == 0) return Status::Ok();
      sink(chunk.data(), read);
    }
  }

  bool WriteAll(const std::string& path, const std::string& bytes) override {
    win::ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return false;
    return WriteAndClose(std::move(file), bytes);
  }

  Status CreateNew(const std::string& path, const std::string& bytes) override {
    win::ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                         CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return Status::Fail(::GetLastError());
    if (!WriteAndClose(std::move(file), bytes)) {
      const DWORD error = ::GetLastError();
      ::DeleteFileA(path.c_str());
      return Status::Fail(error);
    }
    return Status::Ok();
  }

  Status Remove(const std::string& path) override {
    if (!::DeleteFileA(path.c_str())) return Status::Fail(::GetLastError());
    return Status::Ok();
  }

  bool Exists(const std::string& path) override {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  std::string CurrentDirectory(uint32_t bufferCharacters) override {
    std::vector<char> buffer(bufferCharacters + 1, '\0');
    // A directory that does not fit is answered with the size it needs.
    const DWORD length = ::GetCurrentDirectoryA(bufferCharacters, buffer.data());
    if (length == 0 || length >= bufferCharacters) return std::string();
    return std::string(buffer.data(), length);
  }
};

}  // namespace

Files& GetFiles() {
  static WinFiles files;
  return files;
}

}  // namespace platform
