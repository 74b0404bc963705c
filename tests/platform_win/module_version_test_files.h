// Files the module and version tests read: the stand-in library beside this
// program and a scratch file that is no module.
#pragma once

#include <windows.h>

#include <string>

namespace test_files {

inline std::string OwnFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

// Built with a version resource 1.2.3.4 and no translation table.
inline std::string UntranslatedLibrary() { return OwnFolder() + "untranslated_version.dll"; }

inline std::string SystemPath(const char* name) {
  char system[MAX_PATH] = {};
  ::GetSystemDirectoryA(system, MAX_PATH);
  return std::string(system) + "\\" + name;
}

// A text file in the temporary folder, removed again by its owner.
class TextFile {
 public:
  TextFile() {
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "diagsnap-not-a-module-" + std::to_string(::GetCurrentProcessId()) +
            ".dll";
    HANDLE file = ::CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    ::WriteFile(file, "MZ but no more", 14, &written, nullptr);
    ::CloseHandle(file);
  }
  ~TextFile() { ::DeleteFileA(path_.c_str()); }
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace test_files
