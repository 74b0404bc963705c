#include <windows.h>

#include <limits>

#include "platform/files.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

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

  bool Exists(const std::string& path) override {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  std::string CurrentDirectory() override {
    char buffer[MAX_PATH] = {};
    // A length of the buffer or more is the size the path would need.
    const DWORD length = ::GetCurrentDirectoryA(MAX_PATH, buffer);
    if (length == 0 || length >= MAX_PATH) return std::string();
    return std::string(buffer, length);
  }
};

}  // namespace

Files& GetFiles() {
  static WinFiles files;
  return files;
}

}  // namespace platform
