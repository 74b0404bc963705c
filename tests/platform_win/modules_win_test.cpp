// Finding the modules of this process.
#include <windows.h>

#include <gtest/gtest.h>

#include "module_version_test_files.h"
#include "platform/libraries.h"
#include "platform/modules.h"

namespace {

TEST(ModulesWinTest, LoadedLibraryNamesItsPath) {
  const auto kernel = platform::GetLibraries().LoadFromSystemFolder("kernel32.dll");
  ASSERT_TRUE(kernel);
  char expected[MAX_PATH] = {};
  ASSERT_NE(::GetModuleFileNameA(::GetModuleHandleA("kernel32.dll"), expected, MAX_PATH), 0u);
  EXPECT_EQ((*kernel)->Path(), std::string(expected));
  EXPECT_EQ(platform::GetModules().LoadedModulePath("kernel32.dll"), std::string(expected));
}

TEST(ModulesWinTest, LibraryIsInTheProcessOnlyWhileItsOwnerLives) {
  const std::string path = test_files::UntranslatedLibrary();
  platform::Modules& modules = platform::GetModules();
  ASSERT_EQ(modules.LoadedModulePath(path), "");
  {
    const auto library = platform::GetLibraries().LoadFullPath(path);
    ASSERT_TRUE(library) << path;
    EXPECT_EQ(_stricmp((*library)->Path().c_str(), path.c_str()), 0) << (*library)->Path();
    EXPECT_EQ(_stricmp(modules.LoadedModulePath(path).c_str(), path.c_str()), 0);
    EXPECT_NE(modules.LoadedModulePath("untranslated_version.dll"), "");
  }
  EXPECT_EQ(modules.LoadedModulePath(path), "");
}

TEST(ModulesWinTest, LoaderRefusesMissingFilesAndNonModules) {
  platform::Modules& modules = platform::GetModules();
  EXPECT_FALSE(platform::GetLibraries().LoadFullPath(test_files::OwnFolder() +
                                                     "no-such-module-of-diagsnap.dll"));
  EXPECT_EQ(modules.LoadedModulePath("no-such-module-of-diagsnap.dll"), "");
  const test_files::TextFile text;
  EXPECT_FALSE(platform::GetLibraries().LoadFullPath(text.Path()));
}

}  // namespace
