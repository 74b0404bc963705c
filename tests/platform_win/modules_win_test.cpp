// Finding the modules of this process.
#include <windows.h>

#include <gtest/gtest.h>

#include "module_version_test_files.h"
#include "platform/libraries.h"
#include "platform/modules.h"
#include "platform/win32_errors.h"

namespace {

TEST(ModulesWinTest, LoadedLibraryNamesItsPath) {
  const auto kernel = platform::GetLibraries().LoadFromSystemFolder("kernel32.dll");
  ASSERT_TRUE(kernel);
  char expected[MAX_PATH] = {};
  ASSERT_NE(::GetModuleFileNameA(::GetModuleHandleA("kernel32.dll"), expected, MAX_PATH), 0u);
  EXPECT_EQ((*kernel)->Path().value_or("<none>"), std::string(expected));
  EXPECT_EQ(platform::GetModules().LoadedModulePath("kernel32.dll").value_or("<none>"),
            std::string(expected));
}

TEST(ModulesWinTest, LibraryIsInTheProcessOnlyWhileItsOwnerLives) {
  const std::string path = test_files::UntranslatedLibrary();
  platform::Modules& modules = platform::GetModules();
  ASSERT_EQ(modules.LoadedModulePath(path).error(), platform::kErrorModNotFound);
  {
    const auto library = platform::GetLibraries().LoadFullPath(path);
    ASSERT_TRUE(library) << path;
    const std::string own = (*library)->Path().value_or("<none>");
    EXPECT_EQ(_stricmp(own.c_str(), path.c_str()), 0) << own;
    const std::string loaded = modules.LoadedModulePath(path).value_or("<none>");
    EXPECT_EQ(_stricmp(loaded.c_str(), path.c_str()), 0) << loaded;
    EXPECT_TRUE(modules.LoadedModulePath("untranslated_version.dll"));
  }
  EXPECT_EQ(modules.LoadedModulePath(path).error(), platform::kErrorModNotFound);
}

TEST(ModulesWinTest, LoaderRefusesMissingFilesAndNonModules) {
  platform::Modules& modules = platform::GetModules();
  EXPECT_FALSE(platform::GetLibraries().LoadFullPath(test_files::OwnFolder() +
                                                     "no-such-module-of-diagsnap.dll"));
  EXPECT_EQ(modules.LoadedModulePath("no-such-module-of-diagsnap.dll").error(),
            platform::kErrorModNotFound);
  const test_files::TextFile text;
  EXPECT_FALSE(platform::GetLibraries().LoadFullPath(text.Path()));
}

}  // namespace
