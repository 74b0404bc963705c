// The files section, the crash-dump listings with the stand-in debugger
// engine's analysis, and the running processes of the real program under
// Wine, in a prefix staged with the product's files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "e2e_paths.h"
#include "program_fixture.h"

namespace e2e {
namespace {

constexpr char kCallsFile[] = "dbgeng-calls.txt";
// A created time as the listings print it.
constexpr char kTime[] = "\\d{4}\\.\\d\\d\\.\\d\\d  \\d\\d:\\d\\d:\\d\\d";

std::string HostMd5(const std::string& hostPath) {
  FILE* pipe = popen(("md5sum '" + hostPath + "'").c_str(), "r");
  char line[256] = {};
  const bool read = pipe && fgets(line, sizeof line, pipe);
  if (pipe) pclose(pipe);
  std::string digest = read ? std::string(line, 32) : "md5sum failed";
  for (char& c : digest) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return digest;
}

// The size and local modification time line of a host file: Wine's local
// time is the host's.
std::string SizeLine(const std::string& hostPath) {
  struct stat status;
  if (stat(hostPath.c_str(), &status) != 0) return "no such file";
  std::tm local;
  localtime_r(&status.st_mtime, &local);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d.%02d.%02d %02d:%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return "Size : " + std::to_string(status.st_size) + "  bytes;      " + "  Modification time : " +
         stamp + "\r\n";
}

std::string RegexEscape(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

std::string Analysis(const std::string& dumpPath, const std::vector<std::string>& commands) {
  std::string text = "--------------------\r\n" + dumpPath + "\r\n";
  for (const std::string& command : commands) text += "output of " + command + "\r\nsecond line\r\n";
  return text + "--------------------\r\n";
}

class ProductFilesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The native drivers folder, and a stale driver only the 32-bit view has.
    session_.WriteFile("C:\\windows\\system32\\drivers\\kvlx1usb.sys", std::string(70000, 's'));
    session_.WriteFile("C:\\windows\\system32\\drivers\\kvlx1fpga.rbf", "firmware image");
    session_.WriteFile("C:\\windows\\syswow64\\drivers\\kvlx2usb.sys", "stale");
    // Components in the 32-bit system folder: a library with a version, a
    // kernel source.
    session_.CopyIn(std::string(kStandinsFolder) + "/../platform_win/untranslated_version.dll",
                    "C:\\windows\\syswow64\\LumRender.dll");
    session_.WriteFile("C:\\windows\\syswow64\\LumScanConv.cl", "__kernel void scan() {}\n");
    // Beside the program: one of the product's executables.
    session_.CopyIn(std::string(kStandinsFolder) + "/hold_mutex.exe",
                    std::string(kProgramFolder) + "\\Lumora.exe");
    session_.WriteFile(std::string(kProgramFolder) + "\\crashdump\\scan.log", "log");

    // The dumps: a kernel minidump, a user dump in the local dumps folder,
    // one in the working directory.
    session_.WriteFile("C:\\windows\\Minidump\\031726-01.dmp", "MDMP kernel");
    session_.WriteFile("C:\\dumps\\Lumora.exe.1200.dmp", "MDMP user");
    session_.WriteFile(std::string(kWorkFolder) + "\\local.dmp", "MDMP local");
    session_.RegAdd("HKLM\\Software\\Microsoft\\Windows\\Windows Error Reporting\\LocalDumps",
                    "DumpFolder", "REG_EXPAND_SZ", "%SystemDrive%\\dumps", RegistryView::k32);

    // The engine: the stand-in in the system folder, preferred to Wine's
    // own; copies beside the program and in the working directory, which
    // must never be loaded.
    InstallStandin("dbgeng.dll", "C:\\windows\\syswow64");
    InstallStandin("dbgeng.dll", kProgramFolder);
    InstallStandin("dbgeng.dll", kWorkFolder);
    session_.OverrideDll("dbgeng", "n");
  }

  std::string Host(const std::string& windowsPath) const { return session_.HostPath(windowsPath); }

  // The entry of a file without version and load test.
  std::string PlainEntry(const std::string& windowsPath, const std::string& hostPath) const {
    return windowsPath + "\r\n" + SizeLine(hostPath) + "MD5: " + HostMd5(hostPath) + "\r\n\r\n";
  }
};

TEST_F(ProductFilesTest, EntriesListingsAnalysesAndProcesses) {
  RunToEnd();
  const std::string log = Log();
  ASSERT_FALSE(log.empty());

  const std::string drivers =
      "*** Files Information ***\r\n\r\n---\r\nInstalled drivers:\r\n\r\n" +
      PlainEntry("C:\\windows\\system32\\drivers\\kvlx1usb.sys",
                 Host("C:\\windows\\system32\\drivers\\kvlx1usb.sys")) +
      PlainEntry("C:\\windows\\system32\\drivers\\kvlx1fpga.rbf",
                 Host("C:\\windows\\system32\\drivers\\kvlx1fpga.rbf")) +
      "---\r\n\r\n"
      "C:\\windows\\system32\\LumCapture.ax\r\nFile NOT FOUND.\r\n\r\n";
  EXPECT_NE(log.find(drivers), std::string::npos) << log;

  const std::string render = "C:\\windows\\system32\\LumRender.dll\r\n"
                             "Version (major.minor.build.subbuild): 1.2.3.4    LoadLibrary: OK. \r\n" +
                             SizeLine(Host("C:\\windows\\syswow64\\LumRender.dll")) + "MD5: " +
                             HostMd5(Host("C:\\windows\\syswow64\\LumRender.dll")) + "\r\n\r\n";
  EXPECT_NE(log.find(render), std::string::npos) << log;
  EXPECT_NE(log.find(PlainEntry("C:\\windows\\system32\\LumScanConv.cl",
                                Host("C:\\windows\\syswow64\\LumScanConv.cl"))),
            std::string::npos);
  const std::string lumora = std::string(kProgramFolder) + "\\Lumora.exe\r\n LoadLibrary: OK. \r\n" +
                             SizeLine(Host(std::string(kProgramFolder) + "\\Lumora.exe")) +
                             "MD5: " + HostMd5(Host(std::string(kProgramFolder) + "\\Lumora.exe")) +
                             "\r\n\r\n";
  EXPECT_NE(log.find(lumora), std::string::npos) << log;

  const std::string windowsDrivers = "C:\\windows\\system32\\drivers\\";
  const std::regex listings(
      RegexEscape("\r\n[D] C:\\windows\\Minidump\\\r\n [F] 031726-01.dmp; ") + kTime +
      RegexEscape("\r\n" + Analysis("C:\\windows\\Minidump\\\\031726-01.dmp", {".bugcheck", "kp"}) +
                  "\r\n[D] C:\\dumps\\\r\n [F] Lumora.exe.1200.dmp; ") +
      kTime +
      RegexEscape("\r\n" +
                  Analysis("C:\\dumps\\\\Lumora.exe.1200.dmp",
                           {".symopt+1", ".symopt+2", ".symopt-20", ".symopt-40", ".symopt+400",
                            "~#kb 100"}) +
                  "[D] .\\\r\n [F] local.dmp; ") +
      kTime +
      RegexEscape("\r\n" + Analysis(".\\\\local.dmp",
                                    {".symopt+1", ".symopt+2", ".symopt-20", ".symopt-40",
                                     ".symopt+400", "~#kb 100"}) +
                  "\r\n[D] " + kProgramFolder + "\\\\crashdump\\\r\n [F] scan.log; ") +
      "\\d{4}\\.\\d\\d\\.\\d\\d\r\n\r\n");
  EXPECT_TRUE(std::regex_search(log, listings)) << log;

  // The engine was the system folder's, and heard exactly these calls for
  // the kernel dump.
  const std::string calls = session_.ReadFile(std::string("C:\\windows\\syswow64\\") + kCallsFile)
                                .value_or("no calls");
  const std::string kernelCalls =
      "DebugCreate\n"
      "SetOutputCallbacks none\n"
      "Execute .exepath+ " + windowsDrivers + "\n"
      "Execute .sympath+ " + windowsDrivers + "\n"
      "OpenDumpFile C:\\windows\\Minidump\\\\031726-01.dmp\n"
      "WaitForEvent 0 4294967295\n"
      "SetOutputCallbacks set\n"
      "Execute .bugcheck\n"
      "Execute kp\n"
      "Release symbols\n"
      "Release control\n"
      "SetOutputCallbacks none\n"
      "EndSession 0\n"
      "Release client\n";
  EXPECT_EQ(calls.find(kernelCalls), 0u) << calls;
  EXPECT_FALSE(session_.ReadFile(std::string(kProgramFolder) + "\\" + kCallsFile).has_value());
  EXPECT_FALSE(session_.ReadFile(std::string(kWorkFolder) + "\\" + kCallsFile).has_value());

  // The program itself among the running processes, with its path and
  // figures.
  const std::regex self(RegexEscape(std::string("\r\n") + kProgramPath + "\r\n^ Mem: ") +
                        " *\\d+ (MB|KB|B); \tPeak Mem: +\\d+ (MB|KB|B); \tHandles: +\\d+; "
                        "\tUser Obj: +\\d+; \tGDI Obj: +\\d+; \tThreads: +\\d+; \r\n");
  EXPECT_TRUE(std::regex_search(log, self)) << log.substr(log.find("*** Running Processes ***"));
}

// Wine's own engine cannot analyse a dump; the report goes on without the
// analysis block.
TEST_F(ProgramTest, ADumpTheEngineCannotAnalyseIsListedAlone) {
  session_.WriteFile("C:\\windows\\Minidump\\031726-01.dmp", "not a dump");
  RunToEnd();
  const std::regex line(R"(\r\n\[D\] C:\\windows\\Minidump\\\r\n \[F\] 031726-01\.dmp; )" +
                        std::string(kTime) + "\r\n\r\n");
  EXPECT_TRUE(std::regex_search(Log(), line)) << Log();
}

}  // namespace
}  // namespace e2e
