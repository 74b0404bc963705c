#include <windows.h>

#include <limits>
#include <vector>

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

class WinFiles : public Files {
 public:
  std::optional<std::string> ReadAll(const std::string& path) override {
    win::ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return std::nullopt;
    std::string bytes;
    char chunk[64 * 1024];
    for (;;) {
      DWORD read = 0;
      if (!::ReadFile(file.Get(), chunk, sizeof chunk, &read, nullptr)) return std::nullopt;
      if (read == 0) break;
      bytes.append(chunk, read);
    }
    return bytes;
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
