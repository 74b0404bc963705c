// A machine that does everything a machine may to the report: registry
// values of every type and of a megabyte, ten thousand uninstall entries,
// names and paths past every buffer, a product log of 32 MB with a NUL and
// no final line end, files held by another program, a crash-dump folder path
// of 300 characters and a Minidump folder of 5 000 files. The report still
// completes, each section as it should read, and the run's memory stays
// within a few copies of the report.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <regex>
#include <string>
#include <thread>

#include "config/registry_classes.h"
#include "e2e_paths.h"
#include "program_fixture.h"

namespace e2e {
namespace {

constexpr char kSeparator[] = "==========================================";
constexpr char kHeader[] = "*** Ultrasound software log file ***";
constexpr char kUninstall[] =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr char kBigLog[] = "C:\\ProgramData\\KORAVEL\\Lumora II\\big.log";
constexpr char kMultiLog[] = "C:\\logs\\multi\\log.txt";
// Wine's edit control analyses every line it is given (Uniscribe), about a
// second per megabyte on an idle core, minutes for 100 MB on a busy one: a
// cost of Wine's view, not of the program. 32 MB still makes the report many
// times what the program itself needs.
constexpr size_t kBigLogBytes = 32u << 20;
constexpr int kUninstallEntries = 10000;
constexpr int kMinidumps = 5000;
constexpr size_t kMegabyte = 1u << 20;
// The run takes under a minute beside other work on a machine of many cores
// and a few minutes on two shared with other work; ten means it hangs.
constexpr std::chrono::seconds kHostileRunTimeout{600};

// A .reg string of `text` (backslashes and quotes escaped).
std::string RegString(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// hex(kind): bytes, as a .reg file writes them. In a file of narrow text the
// bytes of hex(2) and hex(7) strings are narrow too: the import widens them.
std::string RegHex(const std::string& kind, const std::string& bytes) {
  std::string text = kind + ":";
  char pair[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(bytes[i]));
    if (i) text += ',';
    text += pair;
  }
  return text;
}

std::string Value(const std::string& name, const std::string& data) {
  return (name.empty() ? std::string("@") : RegString(name)) + "=" + data + "\r\n";
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// What stands from `marker` on, for a failure's message.
std::string From(const std::string& log, const std::string& marker, size_t length) {
  const size_t at = log.find(marker);
  return at == std::string::npos ? "no " + marker : log.substr(at, length);
}

std::string Block(const std::string& path, const std::string& lines) {
  return std::string("\r\n") + kSeparator + "\r\n" + path + "\r\n\r\n" + kHeader + "\r\n" + lines;
}

std::string Uninstall(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "Entry%05d", index);
  return std::string("[") + kUninstall + name + "]\r\n";
}

// Ten thousand entries; a few carry the odd values, every thousandth is the
// maker's.
std::string UninstallEntries() {
  std::string keys;
  keys += Uninstall(0) + Value("Publisher", RegString("KORAVEL")) +
          Value("DisplayName", RegString(std::string(600, 'N'))) +
          Value("DisplayVersion", "dword:00000007") +
          Value("InstallDate", RegString(std::string(kMegabyte, '9')));
  keys += Uninstall(1) + Value("Publisher", RegString("Somebody")) +
          Value("DisplayName", RegHex("hex(7)", std::string("Lumora Multi\0second\0\0", 22))) +
          Value("Version", RegHex("hex", "2.0")) +
          Value("InstallDate", RegHex("hex(2)", std::string("%DATE%\0", 7)));
  keys += Uninstall(2) + Value("Publisher", RegHex("hex", "KORAVEL")) +
          Value("DisplayName", RegString(std::string(511, 'M'))) +
          Value("DisplayVersion", RegHex("hex(0)", std::string("3.1\0", 4)));
  keys += Uninstall(3) + Value("Publisher", RegString("Microsoft Corporation")) +
          Value("DisplayName", RegString("Microsoft Visual C++ 2015 Redistributable (x86)")) +
          Value("DisplayVersion", RegString("14.0.24215")) +
          Value("InstallDate", RegString(std::string(kMegabyte, '8')));
  keys += Uninstall(4) + Value("Publisher", RegString("Microsoft Corporation")) +
          Value("DisplayName",
                RegString("Microsoft Visual C++ 2019 Redistributable " + std::string(560, 'R')));
  keys += Uninstall(5) + Value("Publisher", RegString(std::string(kMegabyte, 'P'))) +
          Value("DisplayName", RegString("Plain Tool"));
  for (int i = 6; i < kUninstallEntries; ++i) {
    const std::string n = std::to_string(i);
    keys += Uninstall(i);
    if (i % 1000 == 7) {
      keys += Value("Publisher", RegString("KORAVEL")) +
              Value("DisplayName", RegString("Lumora Part " + n)) +
              Value("DisplayVersion", RegString("1.0." + n));
    } else {
      keys += Value("Publisher", RegString("Vendor " + n)) +
              Value("DisplayName", RegString("Tool " + n)) + Value("DisplayVersion", "dword:" + n);
    }
  }
  return keys;
}

std::string InstalledSoftware() {
  std::string text = "*** Installed Software Information ***\r\n\r\n";
  text += "  ; Version: 7\r\n";
  text += "Lumora Multi  ; Version: 2.0 ; Install date: %DATE%\r\n";
  text += std::string(511, 'M') + "  ; Version: 3.1\r\n";
  for (int i = 7; i < kUninstallEntries; i += 1000)
    text += "Lumora Part " + std::to_string(i) + "  ; Version: 1.0." + std::to_string(i) + "\r\n";
  return text;
}

std::string ClassKey(size_t row) {
  return std::string("HKEY_CLASSES_ROOT\\CLSID\\") + config::kRegisteredClasses[row].classId;
}

// Three classes: a name of a megabyte and a server path of 600 characters;
// a DWORD name and an unexpanded server path; a name of 510 characters,
// which fits the reader's 511 bytes with its NUL, and a path of 511, which
// does not.
std::string Classes() {
  return "[" + ClassKey(0) + "]\r\n" + Value("", RegString(std::string(kMegabyte, 'c'))) + "[" +
         ClassKey(0) + "\\InprocServer32]\r\n" +
         Value("", RegString("C:\\" + std::string(597, 's'))) + "[" + ClassKey(1) + "]\r\n" +
         Value("", "dword:41424344") + "[" + ClassKey(1) + "\\InprocServer32]\r\n" +
         Value("", RegHex("hex(2)", std::string("%ProgramFiles%\\Lumora\\x.ax\0", 27))) +
         "[" + ClassKey(2) + "]\r\n" + Value("", RegString(std::string(510, 'C'))) + "[" +
         ClassKey(2) + "\\InprocServer32]\r\n" + Value("", RegString(std::string(511, 'S')));
}

std::string RegistryClasses() {
  const std::string lines[][2] = {{"", ""},
                                  {"DCBA", "%ProgramFiles%\\Lumora\\x.ax"},
                                  {std::string(510, 'C'), ""}};
  std::string text = "*** Registry Classes Information ***\r\n\r\n";
  for (size_t row = 0; row < config::kRegisteredClasses.size(); ++row) {
    const config::RegisteredClass& entry = config::kRegisteredClasses[row];
    text += std::string(entry.label) + "\r\n" + entry.classId + "\r\n";
    text += (row < 3 ? lines[row][0] : std::string()) + "\r\n";
    text += (row < 3 ? lines[row][1] : std::string()) + "\r\n\r\n";
  }
  return text;
}

// The product's keys: a DWORD, a multi-string, a megabyte, a value too long
// for any buffer, an unexpanded path; the secure-boot flag as a megabyte.
std::string ProductKeys() {
  const std::string first = "SOFTWARE\\KORAVEL\\Lumora II";
  const std::string glide = "SOFTWARE\\KORAVEL\\Lumora II Glide";
  const std::string qx2 = "SOFTWARE\\KORAVEL\\Lumora II QX2";
  std::string secureBoot(kMegabyte, '\0');
  secureBoot[0] = 1;
  return "[HKEY_LOCAL_MACHINE\\" + first + "]\r\n" + Value("LogFile", RegString(kBigLog)) +
         Value("ConfigDir", "dword:00000043") + "[HKEY_CURRENT_USER\\" + first + "]\r\n" +
         Value("ConfigDir", RegString("C:\\" + std::string(597, 'd'))) +
         "[HKEY_LOCAL_MACHINE\\" + glide + "]\r\n" +
         Value("LogFile", RegString(std::string(kMegabyte, 'l'))) +
         Value("ConfigDir", RegHex("hex(7)", std::string("C:\\logs\\multi\0C:\\logs\0\0", 23))) +
         "[HKEY_LOCAL_MACHINE\\" + qx2 + "]\r\n" +
         Value("LogFile", RegHex("hex(2)", std::string("%SystemDrive%\\logs\\qx2.log\0", 27))) +
         "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State]\r\n" +
         Value("UEFISecureBootEnabled", RegHex("hex", secureBoot));
}

// Lines of a busy log, one cut by a NUL half way, the last without its end.
// Long lines, so that what Wine's edit control keeps of each line stays small
// beside the copies of the report that the memory budget counts.
struct ProductLog {
  std::string bytes;
  std::string lines;  // as the report copies them
};

ProductLog BigLog() {
  std::string line = "2024-03-01 10:22:31.417 [probe] frame acquired, gain per channel:";
  for (int channel = 0; channel < 64; ++channel) line += " 42 dB";
  line += "\r\n";
  ProductLog log;
  log.bytes.reserve(kBigLogBytes + line.size());
  while (log.bytes.size() + line.size() < kBigLogBytes / 2) log.bytes += line;
  log.bytes += std::string("power failed here") + '\0' + "garbage after the NUL\r\n";
  while (log.bytes.size() + line.size() < kBigLogBytes) log.bytes += line;
  log.bytes += "last line without an end";
  log.lines = log.bytes;
  const size_t nul = log.lines.find('\0');
  log.lines.erase(nul, log.lines.find("\r\n", nul) - nul);
  log.lines += "\r\n";
  return log;
}

class HostileMachineTest : public ProgramTest {
 protected:
  void ImportRegistry() {
    const std::string file = "C:\\stage\\hostile.reg";
    session_.WriteFile(file, "Windows Registry Editor Version 5.00\r\n\r\n" + UninstallEntries() +
                                 Classes() + ProductKeys());
    const CommandResult imported = session_.Wine({"reg", "import", file, "/reg:32"},
                                                 session_.Root(), std::chrono::seconds(120));
    ASSERT_TRUE(imported.finished && imported.exitCode == 0) << imported.output;
  }

  // Files another program holds, unshared, while the report is gathered.
  void HoldFiles(const std::string& first, const std::string& second) {
    const std::string ready = "C:\\stage\\held";
    const std::string program = InstallStandin("lock_files.exe", "C:\\stage");
    holder_ = session_.StartWine({program, first, second, ready}, session_.Root());
    ASSERT_TRUE(session_.WaitForFile(ready, std::chrono::seconds(60)))
        << "the files could not be held";
  }

  Subprocess holder_;
};

TEST_F(HostileMachineTest, ReportCompletesWithEverySectionAndStaysWithinItsMemory) {
  ImportRegistry();
  const ProductLog big = BigLog();
  session_.WriteFile(kBigLog, big.bytes);
  session_.WriteFile(kMultiLog, "found through the first string of a multi-string\r\n");
  // An unexpanded value names no file, though its expansion would.
  session_.WriteFile("C:\\logs\\qx2.log", "only the expanded path leads here\r\n");

  // Beside the program: logs held without sharing, and a folder where a log
  // should be.
  const std::string beside = std::string(kProgramFolder) + "\\log.txt";
  const std::string quorra = std::string(kProgramFolder) + "\\quorra.log";
  session_.WriteFile(beside, "held by another program\r\n");
  session_.WriteFile(quorra, "also held by another program\r\n");
  session_.MakeFolder(std::string(kProgramFolder) + "\\log2.txt");
  HoldFiles(beside, quorra);

  // 5 000 kernel dumps two months old, and a dump folder whose path no search
  // pattern holds. Old dumps are only listed: each analysis a recent one
  // starts costs Wine milliseconds for COM alone, minutes for 5 000 on a busy
  // machine, where Windows takes a second. The engine is left out, so the
  // one recent dump is only listed too.
  const auto twoMonthsAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 60);
  for (int i = 0; i < kMinidumps; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "\\%06d-01.dmp", i);
    const std::string dump = std::string("C:\\windows\\Minidump") + name;
    session_.WriteFile(dump, "not a dump");
    std::filesystem::last_write_time(session_.HostPath(dump), twoMonthsAgo);
  }
  session_.OverrideDll("dbgeng", "d");
  // 300 characters in folders short enough for the host's file system.
  std::string longDumps = "C:";
  while (longDumps.size() + 50 <= 300) longDumps += "\\" + std::string(49, 'D');
  longDumps += "\\" + std::string(300 - longDumps.size() - 1, 'E');
  session_.WriteFile(longDumps + "\\Lumora.exe.1200.dmp", "not a dump");
  session_.RegAdd("HKLM\\Software\\Microsoft\\Windows\\Windows Error Reporting\\LocalDumps",
                  "DumpFolder", "REG_EXPAND_SZ", longDumps, RegistryView::k32);

  long trivialPeak = 0;
  const CommandResult trivial = session_.WineWithPeakMemory(
      {InstallStandin("trivial_window.exe", "C:\\stage")}, session_.Root(),
      std::chrono::seconds(60), trivialPeak);
  ASSERT_TRUE(trivial.finished && trivial.exitCode == 0) << trivial.output;

  long peak = 0;
  const CommandResult run = session_.WineWithPeakMemory(
      ProgramArguments(true), session_.HostPath(kWorkFolder), kHostileRunTimeout, peak);
  ASSERT_TRUE(run.finished) << "the report did not complete";
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(session_.HasProcess("notepad.exe")) << "the program failed and opened Notepad";
  const std::string log = Log();

  // The last step ran: the event-log sections close the report.
  const std::regex tail(
      "\r\n==========================================\r\n\\*\\*\\* System Event Log Information "
      "\\*\\*\\*\r\nCurrent date and time: [0-9.]{10}  [0-9:]{8} \r\n$");
  EXPECT_TRUE(std::regex_search(log.substr(log.size() > 400 ? log.size() - 400 : 0), tail))
      << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);

  EXPECT_NE(log.find("\r\n" + InstalledSoftware() + "\r\n"), std::string::npos)
      << From(log, "*** Installed Software", 2000);
  EXPECT_NE(log.find("\r\n*** Microsoft Visual C++ Redistributable Setups ***\r\n\r\n"
                     "Microsoft Visual C++ 2015 Redistributable (x86)  ; Version: 14.0.24215\r\n"
                     "\r\n"),
            std::string::npos);
  EXPECT_NE(log.find("\r\n" + RegistryClasses() + "\r\n"), std::string::npos)
      << From(log, "*** Registry Classes", 3000);
  EXPECT_EQ(log.find("Secure boot enabled."), std::string::npos);

  // The product logs: the big one whole but for its NUL's line, the one found
  // through a multi-string; nothing of held, locked, missing or folder logs.
  const size_t bigAt = log.find(Block(kBigLog, big.lines));
  ASSERT_NE(bigAt, std::string::npos) << From(log, kBigLog, 300);
  const size_t bigEnd = bigAt + Block(kBigLog, big.lines).size();
  const std::string multi =
      Block(kMultiLog, "found through the first string of a multi-string\r\n");
  EXPECT_EQ(log.compare(bigEnd, multi.size(), multi), 0) << log.substr(bigEnd, 400);
  EXPECT_EQ(Count(log, kHeader), 2u);
  for (const char* absent : {"garbage after the NUL", "held by another program", "*** Log File 2 ***",
                             "*** Quorra Log File ***", "only the expanded path"})
    EXPECT_EQ(log.find(absent), std::string::npos) << absent;

  // Every kernel dump listed; the long dump folder either whole or not at all.
  EXPECT_NE(log.find("\r\n[D] C:\\windows\\Minidump\\\r\n [F] "), std::string::npos);
  EXPECT_EQ(Count(log, "-01.dmp; "), static_cast<size_t>(kMinidumps));
  const size_t longListing = log.find("[D] C:\\DDDD");
  if (longListing != std::string::npos) {
    EXPECT_EQ(log.compare(longListing + 4, longDumps.size() + 3, longDumps + "\\\r\n"), 0);
  }

  // The view's UTF-16 copy and the UTF-16 text handed to it (the narrow
  // report is let go first), beside what Wine's edit control keeps of its
  // lines, beyond what any windowed program takes: one more narrow copy of
  // the report does not fit.
  const long reportKilobytes = static_cast<long>(log.size() / 1024);
  const long budget = 4 * reportKilobytes + 40 * 1024;
  const long beyond = peak - trivialPeak;
  std::printf("report %ld kB; peak %ld kB; trivial windowed program %ld kB; beyond it %ld kB "
              "(%.2f times the report); budget %ld kB\n",
              reportKilobytes, peak, trivialPeak, beyond,
              static_cast<double>(beyond) / static_cast<double>(reportKilobytes),
              budget);
  ASSERT_GT(peak, 0) << "no peak memory was measured";
  EXPECT_LE(beyond, budget);
}

}  // namespace
}  // namespace e2e
