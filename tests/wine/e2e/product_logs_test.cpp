// The product's own log files as the report copies them.
#include <gtest/gtest.h>

#include <string>

#include "program_fixture.h"

namespace e2e {
namespace {

constexpr char kSeparator[] = "==========================================";
constexpr char kHeader[] = "*** Ultrasound software log file ***";
constexpr char kEditionKey[] = "SOFTWARE\\KORAVEL\\Lumora II";

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// One printed candidate: its path, then the titled lines.
std::string Block(const std::string& path, const std::string& lines) {
  return std::string("\r\n") + kSeparator + "\r\n" + path + "\r\n\r\n" + kHeader + "\r\n" + lines;
}

using ProductLogsTest = ProgramTest;

TEST_F(ProductLogsTest, LogReachedTwiceIsPrintedOnceThenTheOthersInOrder) {
  const std::string shared = "C:\\ProgramData\\KORAVEL\\Lumora II\\log.txt";
  session_.WriteFile(shared, "2024-03-01 probe connected\r\n2024-03-01 scan started\r\n");
  // The 32-bit view is the one a 32-bit program reads; the 64-bit one is a decoy.
  session_.RegAdd(std::string("HKLM\\") + kEditionKey, "LogFile", "REG_SZ", shared,
                  RegistryView::k32);
  const std::string decoy = "C:\\ProgramData\\KORAVEL\\decoy.txt";
  session_.WriteFile(decoy, "decoy line from the 64-bit registry view\r\n");
  session_.RegAdd(std::string("HKLM\\") + kEditionKey, "LogFile", "REG_SZ", decoy,
                  RegistryView::k64);
  session_.RegAdd(std::string("HKCU\\") + kEditionKey, "ConfigDir", "REG_SZ",
                  "C:\\ProgramData\\KORAVEL\\Lumora II");

  const std::string beside = std::string(kProgramFolder) + "\\log.txt";
  session_.WriteFile(beside, "beside the program, LF only\nsecond line\n");
  session_.WriteFile(std::string(kProgramFolder) + "\\log2.txt", "log two\r\n");
  session_.WriteFile(std::string(kProgramFolder) + "\\quorra.log", "quorra says hello");

  RunToEnd();
  const std::string log = Log();
  const std::string expected =
      Block(shared, "2024-03-01 probe connected\r\n2024-03-01 scan started\r\n") +
      Block(beside, "beside the program, LF only\r\nsecond line\r\n") +
      "\r\n*** Log File 2 ***\r\nlog two\r\n" +
      "\r\n*** Quorra Log File ***\r\nquorra says hello\r\n";
  EXPECT_NE(log.find(expected), std::string::npos) << log;
  EXPECT_EQ(Count(log, "probe connected"), 1u);
  EXPECT_EQ(Count(log, kHeader), 2u);
  EXPECT_EQ(Count(log, "decoy"), 0u);
}

TEST_F(ProductLogsTest, LongLinesNulBytesAndNoFinalLineEnd) {
  const std::string path = "C:\\ProgramData\\KORAVEL\\Lumora II\\odd.log";
  const std::string longLine(100000, 'L');
  std::string bytes = longLine + "\r\n";
  bytes += std::string("before NUL") + '\0' + "after NUL\r\n";
  bytes += std::string(1, '\0') + "line that starts with NUL\n";
  bytes += "last line without an end";
  session_.WriteFile(path, bytes);
  session_.RegAdd(std::string("HKLM\\") + kEditionKey, "LogFile", "REG_SZ", path,
                  RegistryView::k32);

  RunToEnd();
  const std::string log = Log();
  // A line ends at its first NUL; every line gets its CR LF.
  const std::string expected =
      Block(path, longLine + "\r\nbefore NUL\r\n\r\nlast line without an end\r\n");
  EXPECT_NE(log.find(expected), std::string::npos) << log.size();
  EXPECT_EQ(Count(log, "after NUL"), 0u);
  EXPECT_EQ(log.find('\0'), std::string::npos);
}

// A product log of 24 MB is copied whole, and the run still ends in time.
TEST_F(ProductLogsTest, LogOf24MegabytesIsCopiedWhole) {
  const std::string path = "C:\\ProgramData\\KORAVEL\\Lumora II\\big.log";
  const std::string line = "2024-03-01 10:22:31.417 [probe] frame acquired, gain 42 dB\r\n";
  std::string bytes;
  bytes.reserve((24u << 20) + line.size());
  while (bytes.size() + line.size() <= (24u << 20)) bytes += line;
  bytes += "last line";
  session_.WriteFile(path, bytes);
  session_.RegAdd(std::string("HKLM\\") + kEditionKey, "LogFile", "REG_SZ", path,
                  RegistryView::k32);

  const CommandResult run = RunToEnd();
  ASSERT_TRUE(run.finished) << "the run did not end with a 24 MB log";
  const std::string log = Log();
  EXPECT_NE(log.find(Block(path, bytes + "\r\n")), std::string::npos) << log.size();
}

// Started by its bare name from its own folder, the program still finds the
// log beside itself, and keeps its own log in that same folder.
TEST_F(ProductLogsTest, StartedByBareNameFromItsFolder) {
  const std::string beside = std::string(kProgramFolder) + "\\log.txt";
  session_.WriteFile(beside, "beside the program, found by bare name\r\n");
  RunToEnd(session_.HostPath(kProgramFolder), "diagsnap.exe");
  const auto log = session_.ReadFile(std::string(kProgramFolder) + "\\diagsnap.log");
  ASSERT_TRUE(log);
  EXPECT_EQ(Count(*log, "beside the program, found by bare name\r\n"), 1u) << *log;
  EXPECT_EQ(Count(*log, kHeader), 1u);
}

}  // namespace
}  // namespace e2e
