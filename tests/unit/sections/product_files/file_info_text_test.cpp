// One file's entry, in each of the layouts its flags and its file give.
#include <gtest/gtest.h>

#include "machines/machine_fixture.h"
#include "machines/product_files_machine.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_modules.h"
#include "sections/product_files/file_info_text.h"

namespace {

using namespace product_files_test;
using sections::product_files::GetFileInfoText;

constexpr char kFolder[] = "C:\\Windows\\system32";
constexpr char kPath[] = "C:\\Windows\\system32\\LumRender.dll";

std::string SizeLine(const std::string& size) {
  return "Size : " + size + "  bytes;      " + "  Modification time : " + kLocalWriteTime + "\r\n";
}
std::string Md5Line() { return std::string("MD5: ") + kAbcDigest + "\r\n"; }

class FileInfoTextTest : public MachineTest {
 protected:
  std::string Entry(bool version, bool load, bool skip = false) {
    return GetFileInfoText(kFolder, "LumRender.dll", version, load, skip);
  }
};

TEST_F(FileInfoTextTest, ModuleWithVersionThatLoads) {
  StageModule(kPath, 4, 2, 1803, 7);
  EXPECT_EQ(Entry(true, true), std::string(kPath) + "\r\n" +
                                   "Version (major.minor.build.subbuild): 4.2.1803.7    "
                                   "LoadLibrary: OK. \r\n" +
                                   SizeLine("3") + Md5Line() + "\r\n");
  EXPECT_EQ(fake::Libraries().openLibraries, 0);
  EXPECT_EQ(fake::FileSystem().openReaders, 0);
}

TEST_F(FileInfoTextTest, LayoutsOfTheEdgeCases) {
  const std::string head = std::string(kPath) + "\r\n";
  const struct {
    const char* name;
    void (*stage)();
    bool version, load, skip;
    std::string expected;
  } kCases[] = {
      {"firmware row: no version, no load", [] { StageFile(kPath); }, false, false, false,
       head + SizeLine("3") + Md5Line() + "\r\n"},
      {"version asked, no resource, no load", [] { StageFile(kPath); }, true, false, false,
       head + SizeLine("3") + Md5Line() + "\r\n"},
      {"a failed load", [] { StageFile(kPath); }, false, true, false,
       head + " LoadLibrary: FAILED. \r\n" + SizeLine("3") + Md5Line() + "\r\n"},
      {"a failed load after the version of the module in the process",
       [] {
         StageModule(kPath, 1, 0, 0, 2);
         fake::Libraries().Add(kPath).loadable = false;
         fake::Modules().AddInProcess(kPath);
       },
       true, true, false,
       head + "Version (major.minor.build.subbuild): 1.0.0.2    LoadLibrary: FAILED. \r\n" +
           SizeLine("3") + Md5Line() + "\r\n"},
      {"a driver the module loader refuses",
       [] {
         StageFile(kPath);
         fake::Libraries().Add(kPath).loadable = false;
         fake::VersionResources().Add(kPath, {{"\\", fake::FixedFileInfoBlock(6, 1, 0, 0)}});
       },
       true, false, true, head + SizeLine("3") + Md5Line() + "\r\n"},
      {"a missing component", [] {}, true, true, false, head + "File NOT FOUND.\r\n\r\n"},
      {"a missing driver", [] {}, true, false, true, ""},
      {"a file over 4 GiB", [] { StageFile(kPath).size = 5368709120ull; }, false, false, false,
       head + SizeLine("5368709120") + Md5Line() + "\r\n"},
      {"a file locked for reading", [] { StageFile(kPath).locked = true; }, false, false, false,
       head + SizeLine("3") + "\r\n"},
      {"attributes that cannot be read", [] { StageFile(kPath).attributeDataFails = true; }, false,
       false, false, head + Md5Line() + "\r\n"},
  };
  for (const auto& entry : kCases) {
    fake::ResetMachine();
    entry.stage();
    EXPECT_EQ(Entry(entry.version, entry.load, entry.skip), entry.expected) << entry.name;
    EXPECT_EQ(fake::FileSystem().openReaders, 0) << entry.name;
    EXPECT_EQ(fake::Libraries().openLibraries, 0) << entry.name;
  }
}

TEST_F(FileInfoTextTest, LoadsByTheFullPathOnly) {
  StageModule(kPath, 1, 0, 0, 0);
  (void)Entry(false, true);
  ASSERT_EQ(fake::Libraries().requests.size(), 1u);
  EXPECT_EQ(fake::Libraries().requests[0].way, fake::FakeLibraries::Way::kFullPath);
  EXPECT_EQ(fake::Libraries().requests[0].name, kPath);
}

TEST_F(FileInfoTextTest, AnEmptyFolderTakesTheNameAsThePath) {
  StageFile("C:\\Partner\\TesvoroReport.exe");
  EXPECT_EQ(GetFileInfoText("", "C:\\Partner\\TesvoroReport.exe", false, false, false),
            "C:\\Partner\\TesvoroReport.exe\r\n" + SizeLine("3") + Md5Line() + "\r\n");
}

TEST_F(FileInfoTextTest, EachFileIsReadOnceInPieces) {
  StageFile(kPath, std::string(100000, 'x'));
  (void)Entry(true, true);
  EXPECT_EQ(fake::FileSystem().opens["c:\\windows\\system32\\lumrender.dll"], 1);
  EXPECT_EQ(fake::FileSystem().bytesRead, 100000u);
  EXPECT_EQ(fake::FileSystem().largestRead, 16384u);
}

}  // namespace
