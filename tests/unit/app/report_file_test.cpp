#include "app/report_file.h"

#include <string>
#include <vector>

#include "machines/machine_fixture.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_files.h"
#include "platform/file_system.h"
#include "platform/win32_errors.h"

using app::LogFilePath;
using app::ReplaceLogFile;
using app::SaveReportFile;

namespace {

constexpr char kLog[] = "C:\\Work\\diagsnap.log";
constexpr char kNewLog[] = "C:\\Work\\diagsnap.log.new";
constexpr char kSaved[] = "C:\\out\\report.txt";
// An earlier file the new one must never cut into.
constexpr char kEarlier[] = "earlier report\r\nwith its own lines\r\n";
constexpr uint32_t kHidden = 0x2;  // FILE_ATTRIBUTE_HIDDEN

// Every file of the fake machine, so that a test sees nothing was left behind.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const fake::FakeFileStore::Entry* entry : fake::FileStore().Children(folder))
    names.push_back(entry->path);
  return names;
}

std::string NewReport() {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + " of the new report\r\n";
  return text;
}

class ReportFileTest : public MachineTest {
 protected:
  static std::optional<std::string> Content(const std::string& path) {
    return fake::FileStore().Content(path);
  }
};

TEST_F(ReportFileTest, LogIsReplacedByTheBytesUpToTheFirstNul) {
  fake::FileStore().AddFile(kLog, std::string(5000, 'o'));
  const std::string text("line\r\n\xE9t\xE9\r\n\0after", 17);
  EXPECT_TRUE(ReplaceLogFile(text, kLog));
  EXPECT_EQ(Content(kLog), std::string("line\r\n\xE9t\xE9\r\n"));
  EXPECT_EQ(FilesIn("C:\\Work"), std::vector<std::string>{kLog});
  EXPECT_EQ(fake::Files().renames, 1);
  // No earlier log: the first one is made the same way.
  EXPECT_TRUE(ReplaceLogFile("first", "C:\\Work\\other.log"));
  EXPECT_EQ(Content("C:\\Work\\other.log"), "first");
}

// A disk that fills up after N bytes of the new file: at the first byte, in
// the middle, at the last.
TEST_F(ReportFileTest, AWriteCutShortLeavesTheEarlierLogByteForByte) {
  const std::string report = NewReport();
  for (const size_t cut : {size_t{0}, report.size() / 2, report.size() - 1}) {
    fake::ResetMachine();
    fake::FileStore().AddFile(kLog, kEarlier);
    fake::FileStore().writesFailAfter = cut;
    EXPECT_FALSE(ReplaceLogFile(report, kLog)) << cut;
    EXPECT_EQ(Content(kLog), kEarlier) << cut;
    EXPECT_EQ(FilesIn("C:\\Work"), std::vector<std::string>{kLog}) << cut;
    // The disk has room again at the next step.
    fake::FileStore().writesFailAfter = static_cast<size_t>(-1);
    EXPECT_TRUE(ReplaceLogFile(report, kLog)) << cut;
    EXPECT_EQ(Content(kLog), report) << cut;
  }
}

// The rename refused: the log held open by another program, or its name
// taken by a folder.
TEST_F(ReportFileTest, ARefusedRenameLeavesTheEarlierLogAndNoNewFile) {
  fake::FileStore().AddFile(kLog, kEarlier).locked = true;
  EXPECT_FALSE(ReplaceLogFile(NewReport(), kLog));
  EXPECT_EQ(Content(kLog), kEarlier);
  EXPECT_FALSE(fake::FileStore().Find(kNewLog));

  fake::FileStore().Remove(kLog);
  fake::FileStore().AddFolder(kLog);
  EXPECT_FALSE(ReplaceLogFile(NewReport(), kLog));
  EXPECT_TRUE(fake::FileStore().Find(kLog)->IsFolder());
  EXPECT_FALSE(fake::FileStore().Find(kNewLog));
}

TEST_F(ReportFileTest, ALogInAFolderThatCannotBeWrittenIsNotMade) {
  fake::Files().DenyWritesUnder("C:\\readonly");
  fake::FileStore().AddFolder("C:\\readonly");
  EXPECT_FALSE(ReplaceLogFile("x", "C:\\readonly\\diagsnap.log"));
  EXPECT_EQ(FilesIn("C:\\readonly"), std::vector<std::string>());
}

// A killed run leaves its new file behind; another run in the same folder
// may be writing its own at this moment: only a file nobody holds goes.
TEST_F(ReportFileTest, ANewFileLeftBehindGoesOnlyWhenNobodyHoldsIt) {
  fake::FileStore().AddFile(kLog, kEarlier);
  fake::FileStore().AddFile(kNewLog, "a killed run's half");
  EXPECT_TRUE(ReplaceLogFile(NewReport(), kLog));
  EXPECT_EQ(Content(kLog), NewReport());
  EXPECT_FALSE(fake::FileStore().Find(kNewLog));

  fake::FileStore().AddFile(kNewLog, "another run's, being written").locked = true;
  EXPECT_FALSE(ReplaceLogFile("this run", kLog));
  EXPECT_EQ(Content(kNewLog), "another run's, being written");
  EXPECT_EQ(Content(kLog), NewReport());
}

TEST_F(ReportFileTest, SavingMakesOrReplacesTheChosenFileAndLeavesNothingBeside) {
  fake::FileStore().AddFolder("C:\\out");
  EXPECT_TRUE(SaveReportFile(std::string("saved\r\n\0hidden", 14), kSaved));
  EXPECT_EQ(Content(kSaved), "saved\r\n");

  fake::FakeFileStore::Entry& earlier = fake::FileStore().AddFile(kSaved, kEarlier);
  earlier.attributes = platform::kFileAttributeNormal | kHidden;
  earlier.creation = fake::FileTimeOf(2023, 5, 6);
  EXPECT_TRUE(SaveReportFile(NewReport(), kSaved));
  EXPECT_EQ(Content(kSaved), NewReport());
  const fake::FakeFileStore::Entry* saved = fake::FileStore().Find(kSaved);
  EXPECT_EQ(saved->attributes & kHidden, kHidden);
  EXPECT_EQ(saved->creation.ticks, fake::FileTimeOf(2023, 5, 6).ticks);
  EXPECT_EQ(FilesIn("C:\\out"), std::vector<std::string>{kSaved});
}

// Files beside the chosen one that happen to have the names the save would
// use are the user's: they stay as they are.
TEST_F(ReportFileTest, SavingLeavesTheUsersFilesOfTheSameNamesAlone) {
  fake::FileStore().AddFile(kSaved, kEarlier);
  fake::FileStore().AddFile(std::string(kSaved) + ".new", "user's .new");
  fake::FileStore().AddFile(std::string(kSaved) + ".old", "user's .old");
  EXPECT_TRUE(SaveReportFile(NewReport(), kSaved));
  EXPECT_EQ(Content(kSaved), NewReport());
  EXPECT_EQ(Content(std::string(kSaved) + ".new"), "user's .new");
  EXPECT_EQ(Content(std::string(kSaved) + ".old"), "user's .old");
  EXPECT_EQ(FilesIn("C:\\out").size(), 3u);
}

TEST_F(ReportFileTest, ASaveCutShortLeavesTheChosenFileAsItWas) {
  const std::string report = NewReport();
  for (const size_t cut : {size_t{0}, report.size() / 2, report.size() - 1}) {
    fake::ResetMachine();
    fake::FileStore().AddFile(kSaved, kEarlier);
    fake::FileStore().writesFailAfter = cut;
    EXPECT_FALSE(SaveReportFile(report, kSaved)) << cut;
    EXPECT_EQ(Content(kSaved), kEarlier) << cut;
    EXPECT_EQ(FilesIn("C:\\out"), std::vector<std::string>{kSaved}) << cut;
  }
}

// The swap refused: the chosen file held open, or the swap stopped half way
// with the earlier file under the backup name (which goes back), or before it.
TEST_F(ReportFileTest, ARefusedSwapLeavesTheChosenFileAsItWas) {
  for (const uint32_t failure : {platform::kErrorSharingViolation,
                                 platform::kErrorUnableToMoveReplacement,
                                 platform::kErrorUnableToMoveReplacement2}) {
    fake::ResetMachine();
    fake::FakeFileStore::Entry& earlier = fake::FileStore().AddFile(kSaved, kEarlier);
    earlier.attributes = platform::kFileAttributeNormal | kHidden;
    if (failure == platform::kErrorSharingViolation) {
      earlier.locked = true;
    } else {
      fake::Files().replaceFails = failure;
    }
    EXPECT_FALSE(SaveReportFile(NewReport(), kSaved)) << failure;
    EXPECT_EQ(Content(kSaved), kEarlier) << failure;
    EXPECT_EQ(fake::FileStore().Find(kSaved)->attributes & kHidden,
              kHidden)
        << failure;
    EXPECT_EQ(FilesIn("C:\\out"), std::vector<std::string>{kSaved}) << failure;
  }
}

// A folder that lets its files be written over but no file be made: the
// chosen file is written in place; a new one cannot be made there at all.
TEST_F(ReportFileTest, WhereNoFileCanBeMadeTheChosenOneIsWrittenInPlace) {
  fake::FileStore().AddFile(kSaved, kEarlier);
  fake::Files().DenyCreationUnder("C:\\out");
  EXPECT_TRUE(SaveReportFile(NewReport(), kSaved));
  EXPECT_EQ(Content(kSaved), NewReport());
  EXPECT_EQ(FilesIn("C:\\out"), std::vector<std::string>{kSaved});
  EXPECT_FALSE(SaveReportFile(NewReport(), "C:\\out\\other.txt"));
  EXPECT_FALSE(fake::FileStore().Find("C:\\out\\other.txt"));
}

// A chosen path so long that no name beside it fits: written in place.
TEST_F(ReportFileTest, AChosenPathWithNoRoomForANameBesideIsWrittenInPlace) {
  const std::string path = "C:\\out\\" + std::string(245, 'r') + ".txt";
  ASSERT_EQ(path.size(), 256u);
  fake::FileStore().AddFile(path, kEarlier);
  EXPECT_TRUE(SaveReportFile(NewReport(), path));
  EXPECT_EQ(Content(path), NewReport());
  EXPECT_EQ(FilesIn("C:\\out"), std::vector<std::string>{path});
}

TEST_F(ReportFileTest, AFolderThatCannotBeWrittenFailsTheSaveAndKeepsTheFile) {
  fake::FileStore().AddFile(kSaved, kEarlier);
  fake::Files().DenyWritesUnder("C:\\out");
  EXPECT_FALSE(SaveReportFile(NewReport(), kSaved));
  EXPECT_EQ(Content(kSaved), kEarlier);
  EXPECT_FALSE(SaveReportFile("x", "C:\\no-such-folder\\report.txt"));
}

TEST_F(ReportFileTest, LogFileLiesInTheWorkingDirectory) {
  fake::FileStore().currentDirectory = "D:\\service";
  EXPECT_EQ(LogFilePath(), "D:\\service\\diagsnap.log");
}

// A working directory that is not known, or too long for 259 characters,
// gives no path at all, never the drive's root.
TEST_F(ReportFileTest, NoLogPathWithoutTheWorkingDirectory) {
  const std::string longest = "D:\\" + std::string(256, 'd');
  fake::FileStore().currentDirectory = longest;
  EXPECT_EQ(LogFilePath(), longest + "\\diagsnap.log");
  for (const std::string& directory : {longest + "e", std::string()}) {
    fake::FileStore().currentDirectory = directory;
    EXPECT_EQ(LogFilePath(), "") << directory.size();
  }
}

}  // namespace
