// The memory, disk, directory, user-account and component-version sections
// of a whole run, against what Wine and the keys staged in the prefix fix.
#include <sys/statvfs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace e2e {
namespace {

using std::chrono::seconds;

constexpr char kNdp[] = "HKLM\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\";
constexpr char kPolicy[] = "HKLM\\SOFTWARE\\Microsoft\\.NETFramework\\policy\\";

struct StagedValue {
  std::string key;
  const char* name;
  const char* type;
  std::string data;
};

// A PC with 2.0 SP2, 3.0 recorded by its setup, 3.5 SP1 and 4.8, and values
// of unexpected types and sizes.
const std::vector<StagedValue>& DotNetKeys() {
  static const std::vector<StagedValue> keys = {
      {std::string(kPolicy) + "v2.0", "50727", "REG_SZ", "50727-50727"},
      {std::string(kPolicy) + "v4.0", "30319", "REG_SZ", "30319-30319"},
      {std::string(kNdp) + "v2.0.50727", "Install", "REG_DWORD", "1"},
      {std::string(kNdp) + "v2.0.50727", "SP", "REG_DWORD", "2"},
      {std::string(kNdp) + "v2.0.50727", "Version", "REG_SZ", "2.0.50727.4927"},
      {std::string(kNdp) + "v3.0\\Setup", "InstallSuccess", "REG_DWORD", "1"},
      {std::string(kNdp) + "v3.0\\Setup", "Version", "REG_SZ", "3.0.30729.4926"},
      {std::string(kNdp) + "v3.5", "Install", "REG_DWORD", "1"},
      {std::string(kNdp) + "v3.5", "SP", "REG_DWORD", "1"},
      {std::string(kNdp) + "v3.5", "Version", "REG_SZ", "3.5.30729.4926"},
      {std::string(kNdp) + "v4\\Full", "Install", "REG_DWORD", "1"},
      {std::string(kNdp) + "v4\\Full", "Version", "REG_SZ", "4.8.04084"},
      {std::string(kNdp) + "v4\\Full", "Release", "REG_DWORD", "528040"},
      {std::string(kNdp) + "v4\\Client", "Install", "REG_DWORD", "1"},
      {std::string(kNdp) + "v4.1", "Install", "REG_DWORD", "1"},
      {std::string(kNdp) + "v4.1", "Version", "REG_SZ", std::string(600, '4')},
      {std::string(kNdp) + "v4.5", "Install", "REG_SZ", "1"},
  };
  return keys;
}

constexpr char kExpectedDotNet[] =
    "*** Microsoft .NET Framework *** \r\n"
    "\r\n"
    "Pre-Installed versions (HKLM\\SOFTWARE\\Microsoft\\.NETFramework\\policy\\) : \r\n"
    ".NET 2.0: 50727-50727\r\n"
    ".NET 4.0: 30319-30319\r\n"
    "Setup versions (HKLM\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\) : \r\n"
    ".NET 2.0; SP2; v2.0.50727\r\n"
    ".NET 3.0; v3.0.30729.4926\r\n"
    ".NET 3.5; SP1; v3.5.30729.4926\r\n"
    ".NET 4.0; v4.8.04084\r\n"
    ".NET 4.x (id=528040)\r\n"
    ".NET 4.1; \r\n";

// The text from `start` up to, not including, the next `end`.
std::string Block(const std::string& report, const std::string& start, const std::string& end) {
  const size_t begin = report.find(start);
  if (begin == std::string::npos) return "<no " + start + ">";
  const size_t finish = report.find(end, begin + start.size());
  if (finish == std::string::npos) return "<no end after " + start + ">";
  return report.substr(begin, finish - begin);
}

uint64_t MegabytesFreeAt(const std::string& hostPath) {
  struct statvfs stats = {};
  if (::statvfs(hostPath.c_str(), &stats) != 0) return 0;
  return static_cast<uint64_t>(stats.f_bavail) * stats.f_frsize >> 20;
}

uint64_t MegabytesTotalAt(const std::string& hostPath) {
  struct statvfs stats = {};
  if (::statvfs(hostPath.c_str(), &stats) != 0) return 0;
  return static_cast<uint64_t>(stats.f_blocks) * stats.f_frsize >> 20;
}

std::map<std::string, uint64_t> MemInfoKilobytes() {
  std::ifstream in("/proc/meminfo");
  std::map<std::string, uint64_t> values;
  std::string name;
  uint64_t value = 0;
  std::string unit;
  while (in >> name >> value >> unit) values[name.substr(0, name.size() - 1)] = value;
  return values;
}

class EnvironmentSectionsTest : public ProgramTest {
 protected:
  // The Version string under HKLM in the 32-bit view, as the prefix holds it.
  std::string RegisteredVersion(const std::string& key) {
    const CommandResult query =
        session_.Wine({"reg", "query", key, "/v", "Version", "/reg:32"}, session_.Root(),
                      seconds(60));
    std::smatch match;
    static const std::regex version("Version\\s+REG_SZ\\s+(\\S*)");
    return std::regex_search(query.output, match, version) ? match[1].str() : "<none>";
  }

  // The file version of a PE file, read on the host by an independent reader.
  static std::string FileVersion(const std::string& hostPath) {
    ProcessOptions options;
    options.argv = {"/usr/bin/python3", "-c",
                    "import sys, pefile\n"
                    "pe = pefile.PE(sys.argv[1], fast_load=True)\n"
                    "pe.parse_data_directories([pefile.DIRECTORY_ENTRY["
                    "'IMAGE_DIRECTORY_ENTRY_RESOURCE']])\n"
                    "f = pe.VS_FIXEDFILEINFO[0]\n"
                    "print('%d.%d.%d.%d' % (f.FileVersionMS >> 16, f.FileVersionMS & 0xFFFF,"
                    " f.FileVersionLS >> 16, f.FileVersionLS & 0xFFFF), end='')\n",
                    hostPath};
    const CommandResult read = RunCommand(options, seconds(60));
    return read.exitCode == 0 ? read.output : "<unreadable: " + read.output + ">";
  }

  // Runs the program to its end while watching the host's free space, which
  // others' builds change meanwhile; keeps the lowest and highest seen.
  void RunWatchingFreeSpace(uint64_t& lowest, uint64_t& highest) {
    const std::string driveC = session_.HostPath("C:\\");
    lowest = highest = MegabytesFreeAt(driveC);
    Subprocess program = session_.StartWine(ProgramArguments(true), session_.HostPath(kWorkFolder));
    const auto deadline = std::chrono::steady_clock::now() + kGatheringTimeout;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
      ended = program.Wait(std::chrono::milliseconds(100));
      const uint64_t free = MegabytesFreeAt(driveC);
      lowest = std::min(lowest, free);
      highest = std::max(highest, free);
    }
    if (!ended) session_.EndAllWine();
    ASSERT_TRUE(ended) << "diagsnap.exe did not end";
    EXPECT_EQ(program.ExitCode(), 0);
  }
};

TEST_F(EnvironmentSectionsTest, SectionsShowWhatThePrefixHolds) {
  for (const StagedValue& value : DotNetKeys())
    session_.RegAdd(value.key, value.name, value.type, value.data, RegistryView::k32);
  const std::string directX = RegisteredVersion("HKLM\\SOFTWARE\\Microsoft\\DirectX");
  const std::string explorer = RegisteredVersion("HKLM\\SOFTWARE\\Microsoft\\Internet Explorer");
  const std::string msi = FileVersion(session_.HostPath("C:\\windows\\syswow64\\msi.dll"));

  uint64_t lowestFree = 0;
  uint64_t highestFree = 0;
  RunWatchingFreeSpace(lowestFree, highestFree);
  const std::string log = Log();
  ASSERT_FALSE(log.empty());

  EXPECT_EQ(Block(log, "*** Microsoft .NET Framework", "\r\n*** "), kExpectedDotNet);
  EXPECT_EQ(Block(log, "*** DirectX", "\r\n*** "),
            "*** DirectX *** \r\nVersion (x.major.minor.build): " + directX + "\r\n");
  EXPECT_EQ(Block(log, "*** Internet Explorer", "\r\n*** "),
            "*** Internet Explorer *** \r\nVersion (major.minor.build.subbuild): " + explorer +
                "\r\n");
  EXPECT_EQ(Block(log, "*** Windows Installer", "\r\n*** "),
            "*** Windows Installer (MSI Installer) *** \r\n"
            "Version (major.minor.build.subbuild): " + msi + "\r\n");
  EXPECT_EQ(Block(log, "*** Directories", "\r\nNow ultrasound"),
            std::string("*** Directories ***\r\n"
                        "OS directory = \r\n  C:\\windows\r\n"
                        "System directory = \r\n  C:\\windows\\system32\r\n"
                        "Program exe path = \r\n") +
                kProgramPath + "\r\nWorking directory = \r\n" + kWorkFolder + "\r\n");
  // Wine's users are in no account database: the privilege is unknown.
  EXPECT_EQ(Block(log, "*** User account", "\r\n\r\n"),
            "*** User account ***\r\n"
            "User privilegies: unknown\r\n"
            "WARNING. Please ensure that is used user account with Administrator privilegies.");

  // c: is the prefix's folder and z: the root, one host file system here.
  const uint64_t size = MegabytesTotalAt(session_.HostPath("C:\\"));
  const std::string disks = Block(log, "*** Logical Disks", "*** Memory ***");
  const std::regex diskLines("\\*\\*\\* Logical Disks \\*\\*\\* \r\n"
                             "HDD c:\\\\  -> Size: " + std::to_string(size) +
                             " MB  Free: (\\d+) MB\r\n"
                             "HDD z:\\\\  -> Size: " + std::to_string(size) +
                             " MB  Free: (\\d+) MB\r\n\r\n");
  std::smatch disk;
  ASSERT_TRUE(std::regex_match(disks, disk, diskLines)) << disks;
  for (int i = 1; i <= 2; ++i) {
    const uint64_t free = std::stoull(disk[i].str());
    EXPECT_GE(free + 256, lowestFree) << disks;
    EXPECT_LE(free, highestFree + 256) << disks;
  }

  const std::map<std::string, uint64_t> memInfo = MemInfoKilobytes();
  const uint64_t total = (memInfo.at("MemTotal") + 1023) / 1024;
  const uint64_t commit = (memInfo.at("MemTotal") + memInfo.at("SwapTotal") + 1023) / 1024;
  const std::string memory = Block(log, "*** Memory ***", "\r\n*** ");
  const std::regex memoryLines("\\*\\*\\* Memory \\*\\*\\*\r\n"
                               "RAM Total: " + std::to_string(total) + " MB\r\n"
                               "RAM Free: (\\d+) MB\r\n"
                               "RAM \\+ swap Total: " + std::to_string(commit) + " MB\r\n"
                               "RAM \\+ swap Free: (\\d+) MB\r\n");
  std::smatch free;
  ASSERT_TRUE(std::regex_match(memory, free, memoryLines)) << memory;
  EXPECT_LE(std::stoull(free[1].str()), total);
  EXPECT_LE(std::stoull(free[2].str()), commit);
}

}  // namespace
}  // namespace e2e
