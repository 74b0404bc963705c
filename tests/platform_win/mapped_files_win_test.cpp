// Files mapped read-only, their facts, and the loader's search folders.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/machine_stage.h"
#include "platform/mapped_files.h"
#include "platform/win32_errors.h"

namespace {

std::string ProgramPath() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

TEST(MappedFilesWinTest, MapsTheProgramReadOnly) {
  platform::MappedFiles& files = platform::GetMappedFiles();
  auto mapped = files.MapReadOnly(ProgramPath());
  ASSERT_TRUE(mapped);
  ASSERT_GT((*mapped)->Size(), 1024u);
  EXPECT_EQ((*mapped)->Data()[0], 'M');
  EXPECT_EQ((*mapped)->Data()[1], 'Z');
  const auto facts = (*mapped)->Facts();
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->size, (*mapped)->Size());
  EXPECT_GT(facts->lastWriteTime, 116444736000000000ull);
}

std::string TempPath(const char* name) {
  char temp[MAX_PATH];
  ::GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + name;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                              nullptr);
  ::CloseHandle(file);
  return ok && written == bytes.size();
}

TEST(MappedFilesWinTest, MissingFilesAndFoldersDoNotOpenAnEmptyFileOpensWithoutBytes) {
  platform::MappedFiles& files = platform::GetMappedFiles();
  EXPECT_EQ(files.MapReadOnly("C:\\no\\such\\file.dll").error(),
            static_cast<uint32_t>(ERROR_PATH_NOT_FOUND));
  const std::string empty = TempPath("mapped_files_empty.bin");
  ASSERT_TRUE(WriteFile(empty, ""));
  {
    auto mapped = files.MapReadOnly(empty);
    ASSERT_TRUE(mapped);
    EXPECT_EQ((*mapped)->Size(), 0u);
    const auto facts = (*mapped)->Facts();
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->size, 0u);
  }
  ::DeleteFileA(empty.c_str());
  EXPECT_FALSE(files.MapReadOnly(TempPath("")));  // a folder
}

// The facts are the open file's: a file put in its place afterwards, under
// its name, is not the one they describe.
TEST(MappedFilesWinTest, FactsComeFromTheOpenFileNotItsName) {
  const std::string path = TempPath("mapped_files_facts.dll");
  const std::string moved = TempPath("mapped_files_facts_moved.dll");
  ::DeleteFileA(moved.c_str());
  ASSERT_TRUE(WriteFile(path, "MZ the first file"));
  {
    auto mapped = platform::GetMappedFiles().MapReadOnly(path);
    ASSERT_TRUE(mapped);
    ASSERT_TRUE(::MoveFileA(path.c_str(), moved.c_str()));
    ASSERT_TRUE(WriteFile(path, "MZ"));
    const auto facts = (*mapped)->Facts();
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->size, 17u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>((*mapped)->Data()), (*mapped)->Size()),
              "MZ the first file");
  }
  ::DeleteFileA(path.c_str());
  ::DeleteFileA(moved.c_str());
}

// A file that a share holds, and its name through the share: under Wine a
// share is a folder of the prefix's dosdevices\unc; on Windows, the
// administrative share of the temporary folder's drive. Empty when it
// cannot be staged.
class SharedFile {
 public:
  SharedFile() {
    char prefix[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableA("WINEPREFIX", prefix, MAX_PATH);
    if (length > 0 && length < MAX_PATH && prefix[0] == '/') {
      std::string folder = std::string("Z:") + prefix + "/dosdevices/unc";
      for (char& c : folder) c = c == '/' ? '\\' : c;
      for (const char* part : {"", "\\diagsnap-test-host", "\\share"}) {
        folder += part;
        ::CreateDirectoryA(folder.c_str(), nullptr);
        folders_.push_back(folder);
      }
      local_ = folder + "\\module.dll";
      share_ = "\\\\diagsnap-test-host\\share\\module.dll";
      underWine_ = true;
    } else {
      char temp[MAX_PATH] = {};
      ::GetTempPathA(MAX_PATH, temp);
      local_ = std::string(temp) + "mapped_files_shared.dll";
      share_ = "\\\\127.0.0.1\\" + local_.substr(0, 1) + "$" + local_.substr(2);
    }
    HANDLE file = ::CreateFileA(local_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      share_.clear();
      return;
    }
    DWORD written = 0;
    ::WriteFile(file, "MZ shared", 9, &written, nullptr);
    ::CloseHandle(file);
  }
  ~SharedFile() {
    ::DeleteFileA(local_.c_str());
    for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder)
      ::RemoveDirectoryA(folder->c_str());
  }
  const std::string& Name() const { return share_; }
  // Wine's shares always answer; an administrative share needs the server
  // service and an administrator.
  bool Reachable() const { return underWine_; }

 private:
  bool underWine_ = false;
  std::string local_;
  std::string share_;
  std::vector<std::string> folders_;
};

// A share reached by any of its forms is never opened, though the system
// would give its file.
TEST(MappedFilesWinTest, AFileOnAShareIsRefused) {
  const SharedFile shared;
  ASSERT_FALSE(shared.Name().empty());
  const std::string tail = shared.Name().substr(2);
  platform::MappedFiles& files = platform::GetMappedFiles();
  for (const std::string& name :
       {shared.Name(), "\\\\?\\UNC\\" + tail, "\\??\\UNC\\" + tail}) {
    if (shared.Reachable()) {
      EXPECT_NE(::GetFileAttributesA(name.c_str()), INVALID_FILE_ATTRIBUTES) << name;
    }
    EXPECT_FALSE(files.MapReadOnly(name)) << name;
  }
}

TEST(MappedFilesWinTest, SearchFoldersStartWithTheProgramAndSystemFolders) {
  const auto folders = platform::GetMappedFiles().LoaderSearchFolders();
  ASSERT_GE(folders.size(), 5u);
  const std::string program = ProgramPath();
  EXPECT_EQ(folders[0], program.substr(0, program.find_last_of('\\')));
  char system[MAX_PATH];
  ::GetSystemDirectoryA(system, MAX_PATH);
  EXPECT_EQ(folders[1], system);
  char windows[MAX_PATH];
  ::GetWindowsDirectoryA(windows, MAX_PATH);
  EXPECT_EQ(folders[2], std::string(windows) + "\\System");
  EXPECT_EQ(folders[3], windows);
  for (const std::string& folder : folders) {
    EXPECT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '\\');
  }
}

// Under Wine, a Unix symbolic link in the prefix leads a drive path
// anywhere; Wine follows it, shows the folder or file with no reparse
// attribute, and GetFinalPathNameByHandleW says where the open landed:
// "\\?\Z:\tmp\..." for a folder outside the prefix. The links are made
// by the system's own ln, which Wine starts as a Unix program.
class UnixLinks {
 public:
  UnixLinks() {
    const std::string tag = std::to_string(::GetCurrentProcessId());
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    stage_ = std::string(temp) + "diagsnap-links-" + tag;
    outsideUnix_ = "/tmp/diagsnap-outside-" + tag;
    outside_ = "Z:\\tmp\\diagsnap-outside-" + tag;
    ::CreateDirectoryA(stage_.c_str(), nullptr);
    ::CreateDirectoryA(outside_.c_str(), nullptr);
    WriteModule(outside_ + "\\module.dll");
  }
  ~UnixLinks() {
    for (const std::string& link : links_) {
      if (!::RemoveDirectoryA(link.c_str())) ::DeleteFileA(link.c_str());
    }
    ::DeleteFileA((outside_ + "\\module.dll").c_str());
    ::RemoveDirectoryA(outside_.c_str());
    ::RemoveDirectoryA(stage_.c_str());
  }

  // `name` in the stage, a link to `unixTarget`; false when none was made.
  bool Link(const std::string& name, const std::string& unixTarget) {
    using UnixName = char* CDECL(LPCWSTR);
    const auto unixName = reinterpret_cast<UnixName*>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName) return false;
    const std::string path = stage_ + "\\" + name;
    const std::wstring wide(path.begin(), path.end());
    char* linkUnix = unixName(wide.c_str());
    if (!linkUnix) return false;
    std::string command = "Z:\\bin\\ln -s \"" + unixTarget + "\" \"" + linkUnix + "\"";
    ::HeapFree(::GetProcessHeap(), 0, linkUnix);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA("Z:\\bin\\ln", &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
      return false;
    }
    ::WaitForSingleObject(process.hProcess, 10000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // Wine reports no exit code for a Unix program: the link is looked for.
    for (int round = 0; round < 100 && ::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES; ++round)
      ::Sleep(50);
    links_.push_back(path);
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  std::string Staged(const std::string& name) const { return stage_ + "\\" + name; }
  const std::string& Outside() const { return outside_; }
  const std::string& OutsideUnix() const { return outsideUnix_; }

 private:
  static void WriteModule(const std::string& path) {
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    ::WriteFile(file, "MZ outside", 10, &written, nullptr);
    ::CloseHandle(file);
  }

  std::string stage_;
  std::string outside_;
  std::string outsideUnix_;
  std::vector<std::string> links_;
};

// The prefix's C: drive is a folder of the Unix file system; a link in it to
// a folder outside lands on Z:, another drive than the path names, and is
// refused, while the same file by its own Z: path is read.
TEST(MappedFilesWinTest, APathThatALinkTakesToAnotherDriveIsRefused) {
  if (!contract::RunsUnderWine()) {
    GTEST_SKIP() << "Unix links are Wine's; the contract's junction rows stand for them on Windows";
  }
  UnixLinks links;
  ASSERT_TRUE(links.Link("outside", links.OutsideUnix()));
  ASSERT_TRUE(links.Link("outside.dll", links.OutsideUnix() + "/module.dll"));
  platform::MappedFiles& files = platform::GetMappedFiles();
  for (const std::string& name : {links.Staged("outside\\module.dll"), links.Staged("outside.dll")}) {
    // The system itself reaches the file, without a reparse attribute.
    const DWORD attributes = ::GetFileAttributesA(name.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << name;
    EXPECT_EQ(attributes & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << name;
    const auto mapped = files.MapReadOnly(name);
    ASSERT_FALSE(mapped) << name;
    EXPECT_EQ(mapped.error(), platform::kErrorCantAccessFile) << name;
  }
  const auto mapped = files.MapReadOnly(links.Outside() + "\\module.dll");
  ASSERT_TRUE(mapped);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>((*mapped)->Data()), (*mapped)->Size()),
            "MZ outside");
}

}  // namespace
