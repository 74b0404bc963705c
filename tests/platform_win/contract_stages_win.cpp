// The contract tests' stages on Windows: a scratch key under
// HKCU\Software\diagsnap-test-contract-<process>, a scratch folder in the
// temporary folder; both removed again, and the current directory put back.
#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "contract/machine_stage.h"
#include "contract/environment_stage.h"
#include "contract/files_stage.h"
#include "contract/registry_stage.h"
#include "platform/win/scoped_handle.h"

namespace contract {
namespace {

std::string ProcessTag() { return std::to_string(::GetCurrentProcessId()); }

class WinRegistryStage : public RegistryStage {
 public:
  WinRegistryStage() : path_("Software\\diagsnap-test-contract-" + ProcessTag()) {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
    CreateKey("");
  }
  ~WinRegistryStage() override {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
    ::RegDeleteKeyA(HKEY_CURRENT_USER, path_.c_str());
  }

  std::string Path() const override { return path_; }
  void CreateKey(const std::string& subkey) override { Created(subkey); }
  void SetValue(const std::string& subkey, const std::string& name, uint32_t type,
                const std::vector<uint8_t>& bytes) override {
    const platform::win::ScopedRegKey key = Created(subkey);
    static const BYTE kNone = 0;
    EXPECT_EQ(::RegSetValueExA(key.Get(), name.c_str(), 0, type,
                               bytes.empty() ? &kNone : bytes.data(),
                               static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS)
        << name;
  }

  void SetWideText(const std::u16string& subkey, const std::string& name,
                   const std::u16string& text) override {
    const std::wstring path = std::wstring(path_.begin(), path_.end()) + L"\\" +
                              std::wstring(subkey.begin(), subkey.end());
    HKEY created = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &created, nullptr),
              ERROR_SUCCESS);
    const platform::win::ScopedRegKey key(created);
    const std::wstring wideName(name.begin(), name.end());
    EXPECT_EQ(::RegSetValueExW(key.Get(), wideName.c_str(), 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(text.c_str()),
                               static_cast<DWORD>((text.size() + 1) * 2)),
              ERROR_SUCCESS)
        << name;
  }

 private:
  platform::win::ScopedRegKey Created(const std::string& subkey) {
    const std::string path = subkey.empty() ? path_ : path_ + "\\" + subkey;
    HKEY key = nullptr;
    EXPECT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &key, nullptr),
              ERROR_SUCCESS)
        << path;
    return platform::win::ScopedRegKey(key);
  }

  std::string path_;
};

// Removes `path` with everything below it.
void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA entry = {};
  HANDLE find = ::FindFirstFileA((path + "\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = entry.cFileName;
      if (name == "." || name == "..") continue;
      const std::string child = path + "\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // A link goes, not what it leads to.
        if (!::RemoveDirectoryA(child.c_str())) ::DeleteFileA(child.c_str());
      } else if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        ::DeleteFileA(child.c_str());
      }
    } while (::FindNextFileA(find, &entry));
    ::FindClose(find);
  }
  ::RemoveDirectoryA(path.c_str());
}

bool IsReparsePoint(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::wstring WideOf(const std::string& text) {
  const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(length > 0 ? static_cast<size_t>(length) : 1, L'\0');
  if (length > 0) ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], length);
  wide.pop_back();
  return wide;
}

class WinFilesStage : public FilesStage {
 public:
  WinFilesStage() {
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "diagsnap-test-contract-" + ProcessTag();
    ::GetCurrentDirectoryA(MAX_PATH, before_);
    RemoveTree(folder_);
    EXPECT_TRUE(::CreateDirectoryA(folder_.c_str(), nullptr)) << folder_;
  }
  ~WinFilesStage() override {
    ::SetCurrentDirectoryA(before_);
    RemoveTree(folder_);
  }

  std::string Folder() const override { return folder_; }
  void AddFile(const std::string& name, const std::string& bytes) override {
    const std::string path = folder_ + "\\" + name;
    const platform::win::ScopedHandle file(::CreateFileA(
        path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file.IsValid()) << path;
    DWORD written = 0;
    EXPECT_TRUE(bytes.empty() || ::WriteFile(file.Get(), bytes.data(),
                                             static_cast<DWORD>(bytes.size()), &written, nullptr));
    EXPECT_EQ(written, bytes.size());
  }
  void AddFolder(const std::string& name) override {
    const std::string path = folder_ + "\\" + name;
    EXPECT_TRUE(::CreateDirectoryA(path.c_str(), nullptr)) << path;
  }
  bool AddJunction(const std::string& name, const std::string& target) override {
    const std::string path = folder_ + "\\" + name;
    if (!::CreateDirectoryA(path.c_str(), nullptr)) return false;
    const platform::win::ScopedHandle folder(
        ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!folder.IsValid()) return false;
    // A mount-point reparse buffer: the NT name of the target, then the name
    // shown, each ending in a NUL.
    const std::wstring substitute = WideOf("\\??\\" + folder_ + "\\" + target);
    const std::wstring print = WideOf(folder_ + "\\" + target);
    std::vector<wchar_t> names(substitute.begin(), substitute.end());
    names.push_back(L'\0');
    names.insert(names.end(), print.begin(), print.end());
    names.push_back(L'\0');
    const size_t namesBytes = names.size() * sizeof(wchar_t);
    std::vector<uint8_t> buffer(16 + namesBytes);
    const auto put16 = [&buffer](size_t at, size_t value) {
      buffer[at] = static_cast<uint8_t>(value);
      buffer[at + 1] = static_cast<uint8_t>(value >> 8);
    };
    const uint32_t tag = IO_REPARSE_TAG_MOUNT_POINT;
    for (size_t at = 0; at < 4; ++at) buffer[at] = static_cast<uint8_t>(tag >> (8 * at));
    put16(4, 8 + namesBytes);                             // ReparseDataLength
    put16(8, 0);                                          // SubstituteNameOffset
    put16(10, substitute.size() * sizeof(wchar_t));       // SubstituteNameLength
    put16(12, (substitute.size() + 1) * sizeof(wchar_t));  // PrintNameOffset
    put16(14, print.size() * sizeof(wchar_t));            // PrintNameLength
    std::copy(reinterpret_cast<const uint8_t*>(names.data()),
              reinterpret_cast<const uint8_t*>(names.data()) + namesBytes, buffer.begin() + 16);
    DWORD returned = 0;
    return ::DeviceIoControl(folder.Get(), FSCTL_SET_REPARSE_POINT, buffer.data(),
                             static_cast<DWORD>(buffer.size()), nullptr, 0, &returned, nullptr) &&
           IsReparsePoint(path);
  }
  bool AddFileLink(const std::string& name, const std::string& target) override {
    const std::string path = folder_ + "\\" + name;
    // Wine answers TRUE and makes nothing.
    return ::CreateSymbolicLinkA(path.c_str(), (folder_ + "\\" + target).c_str(), 0) &&
           IsReparsePoint(path);
  }
  std::optional<std::string> EnterFolderOfLength(size_t length) override {
    if (length <= folder_.size() + 1) return std::nullopt;
    // Names of at most 200 characters, each below the one before.
    std::string path = folder_;
    while (path.size() < length) {
      const size_t room = length - path.size() - 1;
      if (room == 0) return std::nullopt;  // no name of no characters
      // Leave no single character for the last name's separator.
      size_t name = room > 200 ? 200 : room;
      if (room > 200 && room - 200 < 2) name = room - 2;
      path += "\\" + std::string(name, 'd');
      if (!::CreateDirectoryA(path.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        return std::nullopt;
      }
    }
    if (!::SetCurrentDirectoryA(path.c_str())) return std::nullopt;
    return path;
  }

 private:
  std::string folder_;
  char before_[MAX_PATH] = {};
};

class WinEnvironmentStage : public EnvironmentStage {
 public:
  ~WinEnvironmentStage() override {
    for (const std::string& name : names_) ::SetEnvironmentVariableA(name.c_str(), nullptr);
  }
  void SetVariable(const std::string& name, const std::string& value) override {
    ::SetEnvironmentVariableA(name.c_str(), value.c_str());
    names_.push_back(name);
  }

 private:
  std::vector<std::string> names_;
};

}  // namespace

void FreshMachine() {}
bool AnsiCodePageIs1252() { return ::GetACP() == 1252; }
// Wine's ntdll, already in the process, exports its version; Windows' does not.
bool RunsUnderWine() {
  const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
  return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}
std::unique_ptr<EnvironmentStage> StageEnvironment() {
  return std::make_unique<WinEnvironmentStage>();
}
std::unique_ptr<RegistryStage> StageRegistry() { return std::make_unique<WinRegistryStage>(); }
std::unique_ptr<FilesStage> StageFiles() { return std::make_unique<WinFilesStage>(); }

}  // namespace contract
