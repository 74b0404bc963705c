#include "platform/fake/fake_libraries.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_reset.h"

namespace {

int32_t Answer() { return 42; }

class FakeLibrariesTest : public testing::Test {
 protected:
  void SetUp() override { fake::ResetMachine(); }
  void TearDown() override { EXPECT_EQ(fake::Libraries().openLibraries, 0); }
};

TEST_F(FakeLibrariesTest, ALibraryIsFoundOnlyInTheFolderTheLoadNames) {
  fake::Libraries().SetEntry("C:\\Windows\\system32\\check.dll", "Check", &Answer);
  platform::Libraries& libraries = platform::GetLibraries();

  auto fromSystem = libraries.LoadFromSystemFolder("CHECK.DLL");
  ASSERT_TRUE(fromSystem);
  auto entry = platform::EntryPoint<int32_t()>(**fromSystem, "Check");
  ASSERT_TRUE(entry);
  EXPECT_EQ((*entry)(), 42);
  EXPECT_EQ(platform::EntryPoint<int32_t()>(**fromSystem, "Other").error(),
            platform::kErrorProcNotFound);

  EXPECT_EQ(libraries.LoadFromProgramFolder("check.dll").error(), platform::kErrorModNotFound);
  // A name with a folder in it is no file name of the system folder.
  EXPECT_FALSE(libraries.LoadFromSystemFolder("..\\check.dll"));
}

TEST_F(FakeLibrariesTest, DataOnlyLoadsGiveResourcesButNoEntries) {
  auto& library = fake::Libraries().Add("C:\\msg.dll");
  library.entries["Run"] = reinterpret_cast<void (*)()>(&Answer);
  library.resources[{platform::kResourceMessageTable, 1}] = {1, 2, 3};

  auto data = platform::GetLibraries().LoadAsData("c:\\MSG.dll");
  ASSERT_TRUE(data);
  EXPECT_FALSE((*data)->RawEntry("Run"));
  auto bytes = (*data)->ResourceBytes(platform::kResourceMessageTable, 1);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE((*data)->ResourceBytes(platform::kResourceVersion, 1));
}

TEST_F(FakeLibrariesTest, LoadsThatTakeAPathTakeOnlyAFullOne) {
  fake::Libraries().Add("C:\\Windows\\system32\\check.dll");
  platform::Libraries& libraries = platform::GetLibraries();
  for (const char* name : {"check.dll", "system32\\check.dll", "\\Windows\\system32\\check.dll",
                           "C:check.dll"}) {
    EXPECT_EQ(libraries.LoadFullPath(name).error(), platform::kErrorModNotFound) << name;
    EXPECT_EQ(libraries.LoadAsData(name).error(), platform::kErrorModNotFound) << name;
  }
  EXPECT_TRUE(libraries.LoadFullPath("c:/windows/SYSTEM32/check.dll"));
  EXPECT_TRUE(libraries.LoadAsData("C:\\Windows\\system32\\check.dll"));
}

TEST(LibraryPaths, FullPathsNameTheirDriveOrShare) {
  EXPECT_TRUE(platform::IsFullPath("C:\\a.dll"));
  EXPECT_TRUE(platform::IsFullPath("z:/a.dll"));
  EXPECT_TRUE(platform::IsFullPath("\\\\server\\share\\a.dll"));
  EXPECT_FALSE(platform::IsFullPath("\\\\\\a.dll"));
  EXPECT_FALSE(platform::IsFullPath("1:\\a.dll"));
  EXPECT_FALSE(platform::IsFullPath(""));
  EXPECT_TRUE(platform::IsBareFileName("MAPI32.DLL"));
  EXPECT_FALSE(platform::IsBareFileName("C:MAPI32.DLL"));
  EXPECT_FALSE(platform::IsBareFileName("x/MAPI32.DLL"));
}

}  // namespace
