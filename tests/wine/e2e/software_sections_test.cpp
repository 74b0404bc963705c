// The registry-read software sections, the Windows Updates line and the 4D
// verdict of the real program under Wine, against entries staged in the
// 32-bit registry view and a stand-in check library.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "config/registry_classes.h"
#include "e2e_paths.h"
#include "program_fixture.h"

namespace e2e {
namespace {

constexpr char kUninstall[] =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr char kStageFile[] = "C:\\stage\\entries.reg";

// Subkey names sort alike under Wine and Windows: no characters between
// 'Z' and 'a', where the two registries order differently.
constexpr char kEntries[] =
    // The maker's products.
    "[{K}LumoraII]\r\n"
    "\"DisplayName\"=\"Lumora II\"\r\n"
    "\"Publisher\"=\"KORAVEL\"\r\n"
    "\"DisplayVersion\"=\"2.4.0.118\"\r\n"
    "\"InstallDate\"=\"20240301\"\r\n"
    "[{K}KoravelUsbDrivers]\r\n"
    "\"DisplayName\"=\"Scanner USB Drivers\"\r\n"
    "\"Publisher\"=\"KORAVEL AG\"\r\n"
    "\"Version\"=dword:02010005\r\n"
    // A partner's tool whose name says nothing of the product.
    "[{K}{7D0E5C1A-3B44-4F0B-9E51-2A6C8D1F0B77}]\r\n"
    "\"DisplayName\"=\"Probe Firmware Updater\"\r\n"
    "\"Publisher\"=\"Nyxora Imaging GmbH\"\r\n"
    "\"DisplayVersion\"=\"3.1\"\r\n"
    // Neither the maker's nor a partner's.
    "[{K}TextEditor]\r\n"
    "\"DisplayName\"=\"Text Editor\"\r\n"
    "\"Publisher\"=\"Editors Unlimited\"\r\n"
    // Runtime packages: registry order is not byte order.
    "[{K}A-vc2010]\r\n"
    "\"DisplayName\"=\"Microsoft Visual C++ 2010  x86 Redistributable - 10.0.40219\"\r\n"
    "\"Publisher\"=\"Microsoft Corporation\"\r\n"
    "\"DisplayVersion\"=\"10.0.40219\"\r\n"
    "\"InstallDate\"=\"20190412\"\r\n"
    "[{K}B-vc2008]\r\n"
    "\"DisplayName\"=\"Microsoft Visual C++ 2008 Redistributable - x86 9.0.30729.6161\"\r\n"
    "\"Publisher\"=\"Microsoft Corporation\"\r\n"
    "\"DisplayVersion\"=\"9.0.30729.6161\"\r\n"
    "[{K}C-vc2022]\r\n"
    "\"DisplayName\"=\"Microsoft Visual C++ 2022 X86 Minimum Runtime - 14.36.32532\"\r\n"
    "\"Publisher\"=\"Microsoft Corporation\"\r\n"
    "\"DisplayVersion\"=\"14.36.32532\"\r\n"
    // No kind word, and a runtime from another publisher.
    "[{K}D-vc2022debug]\r\n"
    "\"DisplayName\"=\"Microsoft Visual C++ 2022 X86 Debug Tools\"\r\n"
    "\"Publisher\"=\"Microsoft Corporation\"\r\n"
    "[{K}E-otherruntime]\r\n"
    "\"DisplayName\"=\"Microsoft Visual C++ 2013 Runtime Repack\"\r\n"
    "\"Publisher\"=\"Repackers\"\r\n";

constexpr char kInstalledSoftware[] =
    "*** Installed Software Information ***\r\n"
    "\r\n"
    "Scanner USB Drivers  ; Version: 2.1.5\r\n"
    "Lumora II  ; Version: 2.4.0.118 ; Install date: 20240301\r\n"
    "Probe Firmware Updater  ; Version: 3.1\r\n";

constexpr char kRuntimes[] =
    "*** Microsoft Visual C++ Redistributable Setups ***\r\n"
    "\r\n"
    "Microsoft Visual C++ 2008 Redistributable - x86 9.0.30729.6161  ; Version: 9.0.30729.6161\r\n"
    "Microsoft Visual C++ 2010  x86 Redistributable - 10.0.40219  ; Version: 10.0.40219 ; "
    "Install date: 20190412\r\n"
    "Microsoft Visual C++ 2022 X86 Minimum Runtime - 14.36.32532  ; Version: 14.36.32532\r\n";

constexpr char kFourDHeader[] = "*** 4D ***\r\n\r\nRUR4D Requirements: ";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string HostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SoftwareSectionsTest : public ProgramTest {
 protected:
  // Imports `keys` (.reg text without its first line) into the 32-bit view,
  // the one a 32-bit program reads.
  void Import(const std::string& keys) {
    session_.WriteFile(kStageFile, "Windows Registry Editor Version 5.00\r\n\r\n" + keys);
    const CommandResult imported =
        session_.Wine({"reg", "import", kStageFile, "/reg:32"}, session_.Root(),
                      std::chrono::seconds(60));
    ASSERT_TRUE(imported.finished && imported.exitCode == 0) << imported.output;
  }

  // The section stands whole in the report: the driver's line end before it,
  // and the blank line of the next step right after its last line.
  static void ExpectSection(const std::string& log, const std::string& section) {
    const size_t at = log.find("\r\n" + section);
    ASSERT_NE(at, std::string::npos) << "expected\n" << section << "\nin\n" << log;
    EXPECT_EQ(log.compare(at + 2 + section.size(), 2, "\r\n"), 0)
        << "more follows the section: " << log.substr(at + 2 + section.size(), 200);
  }

  std::string FourDLine() {
    RunToEnd();
    const std::string log = Log();
    const size_t at = log.find(kFourDHeader);
    if (at == std::string::npos) return "no 4D section";
    const size_t begin = at + sizeof kFourDHeader - 1;
    return log.substr(begin, log.find("\r\n", begin) + 2 - begin);
  }
};

TEST_F(SoftwareSectionsTest, StagedEntriesClassesAndCheckVerdict) {
  Import(Replaced(kEntries, "[{K}", std::string("[") + kUninstall));
  const config::RegisteredClass& renderer = config::kRegisteredClasses[9];
  const std::string classKey = std::string("HKEY_CLASSES_ROOT\\CLSID\\") + renderer.classId;
  Import("[" + classKey + "]\r\n@=\"Lumora Video Renderer\"\r\n[" + classKey +
         "\\InprocServer32]\r\n@=\"C:\\\\KORAVEL\\\\Lumora II\\\\LumoraRender.ax\"\r\n"
         "\"ThreadingModel\"=\"Both\"\r\n");
  InstallStandin("RURCheckSystem.dll", kProgramFolder);
  session_.WriteFile(std::string(kProgramFolder) + "\\rurcheck-result.txt", "17");

  RunToEnd();
  const std::string log = Log();
  ASSERT_FALSE(log.empty());

  ExpectSection(log, kInstalledSoftware);
  ExpectSection(log, kRuntimes);
  std::string classes = "*** Registry Classes Information ***\r\n\r\n";
  for (const config::RegisteredClass& row : config::kRegisteredClasses) {
    const bool staged = &row == &renderer;
    classes += std::string(row.label) + "\r\n" + row.classId + "\r\n" +
               (staged ? "Lumora Video Renderer" : "") + "\r\n" +
               (staged ? "C:\\KORAVEL\\Lumora II\\LumoraRender.ax" : "") + "\r\n\r\n";
  }
  ExpectSection(log, classes);
  ExpectSection(log, std::string(kFourDHeader) +
                         "17: ERROR_DX9_PIXELSHADER; ERROR_CPU_NOTSSE2; \r\n");

  // The agent is reached, so the line tells the service's state: Wine's
  // agent cannot say whether it is enabled.
  EXPECT_EQ(Count(log, "Windows Updates: "), 1u);
  EXPECT_NE(log.find("\r\nWindows Updates: cannot get service status.\r\n\r\n*** "),
            std::string::npos)
      << log.substr(0, 600);
}

TEST_F(SoftwareSectionsTest, CheckLibraryMissingWithoutItsEntryAndContent) {
  EXPECT_EQ(FourDLine(), "cannot load RURCheckSystem.dll\r\n");
  // A library of that name that lacks the check.
  session_.WriteFile(std::string(kProgramFolder) + "\\RURCheckSystem.dll",
                     HostFile(std::string(kStandinsFolder) + "/mapi32.dll"));
  EXPECT_EQ(FourDLine(), "cannot get address of RUR_CheckSystem\r\n");
  InstallStandin("RURCheckSystem.dll", kProgramFolder);
  EXPECT_EQ(FourDLine(), "OK\r\n");
  session_.WriteFile(std::string(kProgramFolder) + "\\rurcheck-result.txt", "64");
  EXPECT_EQ(FourDLine(), "64: \r\n");
}

// A library of that name in the working directory, which the technician
// may not control, is never loaded.
TEST_F(SoftwareSectionsTest, CheckLibraryIsNotTakenFromTheWorkingDirectory) {
  InstallStandin("RURCheckSystem.dll", kWorkFolder);
  session_.WriteFile(std::string(kWorkFolder) + "\\rurcheck-result.txt", "0");
  EXPECT_EQ(FourDLine(), "cannot load RURCheckSystem.dll\r\n");
}

// The Windows folder lies on PATH: a copy there is never loaded. A copy in
// the system folder is, unless the program's folder holds one too.
TEST_F(SoftwareSectionsTest, CheckLibraryFromTheProgramOrSystemFolderOnly) {
  InstallStandin("RURCheckSystem.dll", "C:\\windows");
  session_.WriteFile("C:\\windows\\rurcheck-result.txt", "0");
  EXPECT_EQ(FourDLine(), "cannot load RURCheckSystem.dll\r\n");

  // What a 32-bit program calls its system folder.
  const std::string systemFolder = "C:\\windows\\syswow64";
  InstallStandin("RURCheckSystem.dll", systemFolder);
  session_.WriteFile(systemFolder + "\\rurcheck-result.txt", "64");
  EXPECT_EQ(FourDLine(), "64: \r\n");

  InstallStandin("RURCheckSystem.dll", kProgramFolder);
  session_.WriteFile(std::string(kProgramFolder) + "\\rurcheck-result.txt", "17");
  EXPECT_EQ(FourDLine(), "17: ERROR_DX9_PIXELSHADER; ERROR_CPU_NOTSSE2; \r\n");
}

}  // namespace
}  // namespace e2e
