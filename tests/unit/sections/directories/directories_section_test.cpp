#include "sections/directories/directories_section.h"

#include "machines/machine_fixture.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_process.h"
#include "platform/fake/fake_shell_folders.h"
#include "platform/shell_folders.h"

using sections::directories::SpecialFolderLine;

namespace {

class DirectoriesSectionTest : public MachineTest {};

TEST_F(DirectoriesSectionTest, FoldersAreIndentedThePathsAreNot) {
  fake::ShellFolders().folders = {{platform::kCsidlWindows, "C:\\Windows"},
                                  {platform::kCsidlSystem, "C:\\Windows\\system32"}};
  fake::Process().words = {"C:\\Program Files\\KORAVEL\\diagsnap.exe", "a@b.c"};
  fake::FileStore().currentDirectory = "C:\\Users\\tech";
  EXPECT_EQ(sections::directories::Section(),
            "*** Directories ***\r\n"
            "OS directory = \r\n"
            "  C:\\Windows\r\n"
            "System directory = \r\n"
            "  C:\\Windows\\system32\r\n"
            "Program exe path = \r\n"
            "C:\\Program Files\\KORAVEL\\diagsnap.exe\r\n"
            "Working directory = \r\n"
            "C:\\Users\\tech\r\n");
}

TEST_F(DirectoriesSectionTest, UnresolvedFolderLeavesItsLineOut) {
  fake::ShellFolders().folders = {{platform::kCsidlSystem, "C:\\WINNT\\system32"}};
  fake::Process().words = {"diagsnap"};
  fake::FileStore().currentDirectory = "";
  EXPECT_EQ(sections::directories::Section(),
            "*** Directories ***\r\n"
            "System directory = \r\n"
            "  C:\\WINNT\\system32\r\n"
            "Program exe path = \r\n"
            "diagsnap\r\n"
            "Working directory = \r\n"
            "\r\n");
  EXPECT_EQ(SpecialFolderLine("OS", platform::kCsidlWindows), "");
}

// The line has room for 510 characters, more than the log file's path.
TEST_F(DirectoriesSectionTest, WorkingDirectoryUpTo510Characters) {
  for (size_t length : {300u, 510u, 511u}) {
    const std::string directory = "C:\\" + std::string(length - 3, 'w');
    fake::FileStore().currentDirectory = directory;
    const std::string section = sections::directories::Section();
    const std::string line = "Working directory = \r\n" + (length < 511 ? directory : "") + "\r\n";
    EXPECT_EQ(section.substr(section.size() - line.size()), line) << length;
  }
}

TEST_F(DirectoriesSectionTest, NoCommandLineWordsGiveAnEmptyExePath) {
  fake::Process().words.clear();
  const std::string text = sections::directories::Section();
  EXPECT_NE(text.find("Program exe path = \r\n\r\nWorking directory = \r\n"), std::string::npos)
      << text;
}

}  // namespace
