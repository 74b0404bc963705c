#include "sections/product_logs/log_files.h"

#include "machines/machine_fixture.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_files.h"
#include "platform/fake/fake_process.h"
#include "platform/fake/fake_registry.h"
#include "report/report_driver.h"

using report::ReportDriver;
using report::SectionCollectors;
using sections::product_logs::ReadLogFile;

namespace {

using platform::RegistryRoot;

constexpr char kFirst[] = "SOFTWARE\\KORAVEL\\Lumora II";
constexpr char kGlide[] = "SOFTWARE\\KORAVEL\\Lumora II Glide";
constexpr char kProgram[] = "C:\\Program Files\\KORAVEL\\";

std::string Block(const std::string& path, const std::string& lines) {
  return "\r\n==========================================\r\n" + path +
         "\r\n\r\n*** Ultrasound software log file ***\r\n" + lines;
}

class ReadLogFileTest : public MachineTest {};

TEST_F(ReadLogFileTest, CopiesEveryLineWithCrLf) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string lines;
  } cases[] = {
      {"crlf", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
      {"lf", "one\ntwo\n", "one\r\ntwo\r\n"},
      {"no final line end", "one\r\ntwo", "one\r\ntwo\r\n"},
      {"lone cr stays", "a\rb\r\n", "a\rb\r\n"},
      {"empty lines", "\r\n\r\nx", "\r\n\r\nx\r\n"},
      {"nul cuts its line only", std::string("ab\0cd\r\nef\r\n", 11), "ab\r\nef\r\n"},
      {"long line", std::string(1 << 20, 'z'), std::string(1 << 20, 'z') + "\r\n"},
  };
  for (const Case& c : cases) {
    fake::FileStore().AddFile("C:\\log.txt", c.bytes);
    EXPECT_EQ(ReadLogFile("C:\\log.txt", "*** T ***"), "\r\n*** T ***\r\n" + c.lines) << c.name;
  }
}

TEST_F(ReadLogFileTest, NothingForAnEmptyMissingOrUnreadableFile) {
  fake::FileStore().AddFile("C:\\empty.txt", "");
  fake::FileStore().AddFile("C:\\locked.txt").readFails = true;
  fake::FileStore().AddFile("C:\\broken.txt").throwsOnRead = true;
  for (const char* path : {"", "C:\\empty.txt", "C:\\missing.txt", "C:\\locked.txt", "C:\\broken.txt"})
    EXPECT_EQ(ReadLogFile(path, "*** T ***"), "") << path;
}

// The file comes in runs; a CR, a NUL or a line end at a run's edge must read
// as it does in the middle of one.
TEST_F(ReadLogFileTest, RunEdgesDoNotShowInTheLines) {
  const std::string bytes("a\r\nb\rc\r\r\nd\r\0e\nf\0\r\ng\0h\0i\n\n\r\rlast\r", 32);
  const std::string lines = "a\r\nb\rc\r\r\nd\r\r\nf\r\ng\r\n\r\n\r\rlast\r\r\n";
  fake::FileStore().AddFile("C:\\log.txt", bytes);
  for (size_t run : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{8}, bytes.size()}) {
    fake::Files().chunkBytes = run;
    EXPECT_EQ(ReadLogFile("C:\\log.txt", "*** T ***"), "\r\n*** T ***\r\n" + lines) << run;
  }
}

// A read that fails part way loses the file, not only its rest.
TEST_F(ReadLogFileTest, AReadErrorPartWayGivesNothing) {
  fake::FileStore().AddFile("C:\\log.txt", "first line\r\nsecond line\r\n");
  fake::Files().failReadAfter = 15;
  EXPECT_EQ(ReadLogFile("C:\\log.txt", "*** T ***"), "");
  fake::Files().failReadAfter = 26;
  EXPECT_EQ(ReadLogFile("C:\\log.txt", "*** T ***"), "\r\n*** T ***\r\nfirst line\r\nsecond line\r\n");
}

class ProductLogsTest : public MachineTest {};

TEST_F(ProductLogsTest, SameFileReachedThreeWaysIsPrintedOnceUnderTheFirstPath) {
  fake::FileStore().AddFile("D:\\Lumora\\log.txt", "started\r\nprobe connected\r\n");
  fake::Registry().SetString(RegistryRoot::kLocalMachine, kFirst, "LogFile", "D:\\Lumora\\log.txt");
  fake::Registry().SetString(RegistryRoot::kCurrentUser, kFirst, "ConfigDir", "D:\\Lumora");
  fake::Registry().SetString(RegistryRoot::kLocalMachine, kFirst, "ConfigDir", "D:\\Lumora");
  EXPECT_EQ(sections::product_logs::Section(kProgram),
            Block("D:\\Lumora\\log.txt", "started\r\nprobe connected\r\n"));
}

TEST_F(ProductLogsTest, CandidatesOfTheFirstEditionInOrder) {
  // Five different lengths, so every candidate prints.
  fake::FileStore().AddFile("E:\\a.txt", "1");
  fake::FileStore().AddFile("C:\\Program Files\\KORAVEL\\log.txt", "22");
  fake::FileStore().AddFile("C:\\Program Files\\KORAVEL\\Config\\log.txt", "333");
  fake::FileStore().AddFile("U:\\log.txt", "4444");
  fake::FileStore().AddFile("M:\\log.txt", "55555");
  fake::Registry().SetString(RegistryRoot::kLocalMachine, kFirst, "LogFile", "E:\\a.txt");
  fake::Registry().SetString(RegistryRoot::kCurrentUser, kFirst, "ConfigDir", "U:");
  fake::Registry().SetString(RegistryRoot::kLocalMachine, kFirst, "ConfigDir", "M:");
  EXPECT_EQ(sections::product_logs::Section(kProgram),
            Block("E:\\a.txt", "1\r\n") + Block("C:\\Program Files\\KORAVEL\\log.txt", "22\r\n") +
                Block("C:\\Program Files\\KORAVEL\\Config\\log.txt", "333\r\n") +
                Block("U:\\log.txt", "4444\r\n") + Block("M:\\log.txt", "55555\r\n"));
}

TEST_F(ProductLogsTest, EqualLengthsWithinAnEditionCountAsOneFile) {
  fake::FileStore().AddFile("E:\\first.txt", "abc");
  fake::FileStore().AddFile("E:\\other.txt", "xyz");
  fake::Registry().SetString(RegistryRoot::kLocalMachine, kGlide, "LogFile", "E:\\first.txt");
  fake::Registry().SetString(RegistryRoot::kCurrentUser, kGlide, "ConfigDir", "E:\\x");
  fake::FileStore().AddFile("E:\\x\\log.txt", "xyz");
  // A different edition may print a file of the same length again.
  fake::Registry().SetString(RegistryRoot::kLocalMachine, kFirst, "LogFile", "E:\\other.txt");
  EXPECT_EQ(sections::product_logs::Section(kProgram),
            Block("E:\\other.txt", "xyz\r\n") + Block("E:\\first.txt", "abc\r\n"));
}

TEST_F(ProductLogsTest, OneCharacterConfigDirIsTheCandidateItself) {
  fake::FileStore().AddFile("Q", "a one-letter path");
  fake::Registry().SetString(RegistryRoot::kCurrentUser, kFirst, "ConfigDir", "Q");
  EXPECT_EQ(sections::product_logs::Section(kProgram), Block("Q", "a one-letter path\r\n"));
}

TEST_F(ProductLogsTest, SiblingLogsBesideTheProgramWithoutSeparator) {
  fake::FileStore().AddFile("C:\\Program Files\\KORAVEL\\log2.txt", "second");
  fake::FileStore().AddFile("C:\\Program Files\\KORAVEL\\quorra.log", "q");
  EXPECT_EQ(sections::product_logs::Section(kProgram),
            "\r\n*** Log File 2 ***\r\nsecond\r\n\r\n*** Quorra Log File ***\r\nq\r\n");
}

TEST_F(ProductLogsTest, ProgramWithoutAFolderLooksInTheWorkingDirectoryAndDriveRoot) {
  fake::FileStore().AddFile("log.txt", "relative");
  fake::FileStore().AddFile("\\Config\\log.txt", "rooted");
  EXPECT_EQ(sections::product_logs::Section(""), Block("log.txt", "relative\r\n") +
                                         Block("\\Config\\log.txt", "rooted\r\n"));
}

// A LogFile or ConfigDir value that names a device, a pipe or a volume reads
// as a file that cannot be opened; drive and share paths are read.
TEST_F(ProductLogsTest, DevicePathsFromTheRegistryAreNeverRead) {
  for (const char* device :
       {"\\\\.\\pipe\\lumora", "\\\\server\\pipe\\lumora", "\\\\.\\C:\\log.txt",
        "\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\log.txt"}) {
    fake::FileStore().AddFile(device, "a device that would answer for ever");
  }
  fake::FileStore().AddFile("\\\\.\\pipe\\lumora\\log.txt", "a device that would answer for ever");
  fake::Registry().SetString(RegistryRoot::kLocalMachine, kFirst, "LogFile", "\\\\.\\pipe\\lumora");
  fake::Registry().SetString(RegistryRoot::kCurrentUser, kFirst, "ConfigDir", "\\\\.\\pipe\\lumora");
  fake::Registry().SetString(RegistryRoot::kLocalMachine, kGlide, "LogFile", "\\\\server\\pipe\\lumora");
  fake::Registry().SetString(RegistryRoot::kCurrentUser, kGlide, "ConfigDir",
                             "\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1");
  fake::Registry().SetString(RegistryRoot::kLocalMachine, kGlide, "ConfigDir", "\\\\.\\C:");
  EXPECT_EQ(sections::product_logs::Section(kProgram), "");

  fake::FileStore().AddFile("\\\\?\\C:\\logs\\log.txt", "long form of a drive path");
  fake::FileStore().AddFile("\\\\server\\share\\log.txt", "on a share of the network");
  fake::Registry().SetString(RegistryRoot::kLocalMachine, kFirst, "LogFile", "\\\\?\\C:\\logs\\log.txt");
  fake::Registry().SetString(RegistryRoot::kLocalMachine, kGlide, "LogFile", "\\\\server\\share\\log.txt");
  EXPECT_EQ(sections::product_logs::Section(kProgram),
            Block("\\\\?\\C:\\logs\\log.txt", "long form of a drive path\r\n") +
                Block("\\\\server\\share\\log.txt", "on a share of the network\r\n"));
}

TEST_F(ProductLogsTest, DriverStepTakesTheProgramFolderFromTheModulePath) {
  fake::Process().modulePath = "D:\\Tools\\diagsnap.exe";
  fake::FileStore().AddFile("D:\\Tools\\quorra.log", "q");
  SectionCollectors collectors;
  collectors.productLogs = [](const std::string& folder) {
    return sections::product_logs::Section(folder);
  };
  ReportDriver driver(collectors);
  EXPECT_EQ(driver.GatherReport(22), "\r\n*** Quorra Log File ***\r\nq\r\n");
}

}  // namespace
