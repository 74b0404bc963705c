// Loading libraries by full path from the folders each way names, and calling
// their entries through the typed pointer.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/libraries.h"

namespace {

TEST(LibrariesWinTest, SystemFolderLibraryAndATypedEntry) {
  auto kernel = platform::GetLibraries().LoadFromSystemFolder("kernel32.dll");
  ASSERT_TRUE(kernel) << kernel.error();
  const std::string folder = platform::GetLibraries().SystemFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, (*kernel)->Path().c_str(), -1,
                           (folder + "\\kernel32.dll").c_str(), -1),
            CSTR_EQUAL)
      << (*kernel)->Path();
  const auto processId = platform::EntryPoint<DWORD WINAPI()>(**kernel, "GetCurrentProcessId");
  ASSERT_TRUE(processId);
  EXPECT_EQ((*processId)(), ::GetCurrentProcessId());
  EXPECT_EQ(platform::EntryPoint<int32_t()>(**kernel, "RUR_CheckSystem").error(),
            static_cast<uint32_t>(ERROR_PROC_NOT_FOUND));
}

// kernel32.dll lies in the system folder, not beside this test program: a
// load from the program's folder does not fall back to the search path.
TEST(LibrariesWinTest, NoWayFallsBackToTheSearchPath) {
  platform::Libraries& libraries = platform::GetLibraries();
  EXPECT_EQ(libraries.LoadFromProgramFolder("kernel32.dll").error(),
            static_cast<uint32_t>(ERROR_MOD_NOT_FOUND));
  EXPECT_FALSE(libraries.LoadFromSystemFolder("diagsnap-no-such-library.dll"));
  EXPECT_EQ(libraries.LoadFromSystemFolder("..\\system32\\kernel32.dll").error(),
            platform::kErrorModNotFound);
}

}  // namespace
