#include "app/report_file.h"

#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_files.h"
#include "unit/machine_fixture.h"

using app::LogFilePath;
using app::WriteReportFile;

namespace {

class ReportFileTest : public MachineTest {};

TEST_F(ReportFileTest, WritesTheBytesUpToTheFirstNulAndReplaces) {
  fake::FileStore().AddFile("C:\\out\\r.txt", "an older, longer report that must go");
  const std::string text("line\r\n\xE9t\xE9\r\n\0after", 17);
  EXPECT_TRUE(WriteReportFile(text, "C:\\out\\r.txt"));
  EXPECT_EQ(fake::FileStore().Content("C:\\out\\r.txt"), std::string("line\r\n\xE9t\xE9\r\n"));
}

TEST_F(ReportFileTest, ReportsAFileThatCannotBeWritten) {
  fake::Files().DenyWritesUnder("C:\\readonly");
  EXPECT_FALSE(WriteReportFile("x", "C:\\readonly\\r.txt"));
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
