// Loading libraries by the folder each load names, and their entries and
// resources.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "common/version_blocks.h"
#include "module_version_test_files.h"
#include "platform/libraries.h"
#include "platform/win32_errors.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

platform::Libraries& Libraries() { return platform::GetLibraries(); }

TEST(LibrariesWinTest, SystemFolderIsTheSystemsOwn) {
  char expected[MAX_PATH] = {};
  ASSERT_NE(::GetSystemDirectoryA(expected, MAX_PATH), 0u);
  EXPECT_EQ(Libraries().SystemFolder().value_or("<none>"), std::string(expected));
}

TEST(LibrariesWinTest, SystemFolderLoadTakesTheSystemsFileAndItsTypedEntries) {
  const auto kernel = Libraries().LoadFromSystemFolder("KERNEL32.DLL");
  ASSERT_TRUE(kernel) << kernel.error();
  EXPECT_EQ(Lower((*kernel)->Path().value_or("<none>")),
            Lower(test_files::SystemPath("kernel32.dll")));
  EXPECT_EQ(Lower(Libraries().SystemFolder().value_or("<none>") + "\\kernel32.dll"),
            Lower(test_files::SystemPath("kernel32.dll")));

  const auto processId = platform::EntryPoint<DWORD WINAPI()>(**kernel, "GetCurrentProcessId");
  ASSERT_TRUE(processId);
  EXPECT_EQ((*processId)(), ::GetCurrentProcessId());
  const auto length = platform::EntryPoint<int WINAPI(LPCSTR)>(**kernel, "lstrlenA");
  ASSERT_TRUE(length);
  EXPECT_EQ((*length)("diagsnap"), 8);
}

TEST(LibrariesWinTest, ProgramFolderLoadTakesTheFileBesideThisProgram) {
  const std::string path = test_files::UntranslatedLibrary();
  {
    const auto library = Libraries().LoadFromProgramFolder("untranslated_version.dll");
    ASSERT_TRUE(library) << library.error();
    EXPECT_EQ(Lower((*library)->Path().value_or("<none>")), Lower(path));
    EXPECT_NE(::GetModuleHandleA(path.c_str()), nullptr);
  }
  // Freed with its owner.
  EXPECT_EQ(::GetModuleHandleA(path.c_str()), nullptr);
  // The system's libraries are not beside this program.
  EXPECT_EQ(Libraries().LoadFromProgramFolder("msi.dll").error(), platform::kErrorModNotFound);
}

TEST(LibrariesWinTest, ABareNameOrAFolderInTheNameIsRefused) {
  // The loader's search would find each of these.
  for (const char* name : {"kernel32.dll", "system32\\kernel32.dll"}) {
    EXPECT_EQ(Libraries().LoadFullPath(name).error(), platform::kErrorModNotFound) << name;
    EXPECT_EQ(Libraries().LoadAsData(name).error(), platform::kErrorModNotFound) << name;
  }
  EXPECT_EQ(Libraries().LoadFromSystemFolder("..\\system32\\kernel32.dll").error(),
            platform::kErrorModNotFound);
  EXPECT_EQ(Libraries().LoadFromSystemFolder("").error(), platform::kErrorModNotFound);
  EXPECT_EQ(Libraries().LoadFromProgramFolder("C:kernel32.dll").error(),
            platform::kErrorModNotFound);
  EXPECT_TRUE(Libraries().LoadFullPath(test_files::SystemPath("kernel32.dll")));
}

TEST(LibrariesWinTest, DataOnlyLoadGivesResourcesButNoEntries) {
  const std::string path = test_files::UntranslatedLibrary();
  const auto data = Libraries().LoadAsData(path);
  ASSERT_TRUE(data) << data.error();
  // Mapped as data, the file is no module of the process.
  EXPECT_EQ(::GetModuleHandleA(path.c_str()), nullptr);
  EXPECT_EQ((*data)->Path().error(), platform::kErrorModNotFound);

  const auto version = (*data)->ResourceBytes(platform::kResourceVersion, 1);
  ASSERT_TRUE(version) << version.error();
  const auto fixed = common::FindVersionBlock(common::ByteView(*version), "\\");
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->ReadAt<uint32_t>(8), 0x00010002u);
  EXPECT_EQ((*data)->ResourceBytes(platform::kResourceVersion, 2).error(),
            platform::kErrorResourceNameNotFound);
  EXPECT_EQ((*data)->ResourceBytes(platform::kResourceMessageTable, 1).error(),
            platform::kErrorResourceTypeNotFound);

  const auto kernel = Libraries().LoadAsData(test_files::SystemPath("kernel32.dll"));
  ASSERT_TRUE(kernel);
  EXPECT_EQ((*kernel)->RawEntry("GetCurrentProcessId").error(), platform::kErrorProcNotFound);
  EXPECT_TRUE((*kernel)->ResourceBytes(platform::kResourceVersion, 1));
}

TEST(LibrariesWinTest, AWidePathOutsideTheAnsiCodePageLoadsAsData) {
  wchar_t temp[MAX_PATH];
  ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring folder = std::wstring(temp) + L"\u041F\u0440\u043E-" +
                              std::to_wstring(::GetCurrentProcessId());
  ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
  const std::wstring file = folder + L"\\\u0441\u043E\u043E.dll";
  const std::string source = test_files::UntranslatedLibrary();
  ASSERT_TRUE(::CopyFileW(std::wstring(source.begin(), source.end()).c_str(), file.c_str(), FALSE));
  {
    const std::u16string path(file.begin(), file.end());
    const auto data = Libraries().LoadWidePathAsData(path);
    ASSERT_TRUE(data) << data.error();
    EXPECT_EQ((*data)->Path().error(), platform::kErrorModNotFound);
    EXPECT_TRUE((*data)->ResourceBytes(platform::kResourceVersion, 1));
    EXPECT_EQ(Libraries().LoadWidePathAsData(u"untranslated_version.dll").error(),
              platform::kErrorModNotFound);
    EXPECT_FALSE(Libraries().LoadWidePathAsData(path + u"-missing"));
  }
  ::DeleteFileW(file.c_str());
  ::RemoveDirectoryW(folder.c_str());
}

TEST(LibrariesWinTest, MissingFilesAndExportsGiveTheLoadersCodes) {
  EXPECT_EQ(Libraries().LoadFromSystemFolder("no-such-library-of-diagsnap.dll").error(),
            platform::kErrorModNotFound);
  EXPECT_EQ(Libraries().LoadFullPath(test_files::OwnFolder() + "no-such.dll").error(),
            platform::kErrorModNotFound);
  EXPECT_FALSE(Libraries().LoadAsData(test_files::OwnFolder() + "no-such.dll"));

  const auto kernel = Libraries().LoadFromSystemFolder("kernel32.dll");
  ASSERT_TRUE(kernel);
  const auto missing = platform::EntryPoint<void WINAPI()>(**kernel, "NoSuchExportOfDiagsnap");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.error(), platform::kErrorProcNotFound);
}

TEST(LibrariesWinTest, AFileThatIsNoModuleIsRefused) {
  const test_files::TextFile text;
  const auto loaded = Libraries().LoadFullPath(text.Path());
  EXPECT_FALSE(loaded);
  EXPECT_NE(loaded.error(), 0u);
}

}  // namespace
