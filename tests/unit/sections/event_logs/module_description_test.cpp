// Describing the modules an event message names, from files found where the
// loader would look and read as data only.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "machines/machine_fixture.h"
#include "machines/pe_image.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_mapped_files.h"
#include "platform/fake/fake_modules.h"
#include "platform/fake/fake_time_zone.h"
#include "platform/fake/fake_version_resources.h"
#include "platform/fake/fault_point.h"
#include "sections/event_logs/module_description.h"

namespace {

using namespace sections::event_logs;

constexpr char kSystem[] = "C:\\Windows\\system32\\";
constexpr char kProgram[] = "C:\\Program Files\\KORAVEL\\Lumora II\\";
// 2023-05-04 10:20:30 UTC as a FILETIME.
constexpr uint64_t kWritten = 116444736000000000ull + 1683195630ull * 10000000ull;

std::string VersionResource(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  const std::vector<uint8_t> bytes =
      fake::VersionResourceBytes({{"\\", fake::FixedFileInfoBlock(a, b, c, d)}});
  return std::string(bytes.begin(), bytes.end());
}

// A module whose debug directory names `pdb`, with a version resource in
// these languages, in this order.
std::vector<uint8_t> ImageWithCodeView(
    const std::string& pdb, const std::vector<std::pair<uint16_t, std::string>>& versions = {}) {
  pe_image::Image image;
  pe_image::Entry entry;
  entry.record = pe_image::Nb10(0x11223344, 5, pdb);
  image.entries = {entry};
  if (!versions.empty()) image.resources = pe_image::VersionResources(versions).bytes;
  return pe_image::Build(image);
}

class ModuleDescriptionTest : public MachineTest {
 protected:
  void AddModule(const std::string& path, const std::string& pdb,
                 const std::vector<std::pair<uint16_t, std::string>>& versions = {}) {
    fake::FileStore().AddFile(path, ImageWithCodeView(pdb, versions)).lastWrite.ticks = kWritten;
  }
  // Every file was unmapped again and nothing was loaded as a program.
  void TearDown() override {
    EXPECT_EQ(fake::MappedFiles().openMappings, 0);
    EXPECT_TRUE(fake::Libraries().requests.empty());
  }
};

TEST_F(ModuleDescriptionTest, DescribesPathVersionSizeTimeAndDebugDirectory) {
  const std::string path = std::string(kSystem) + "abc.dll";
  const std::vector<std::pair<uint16_t, std::string>> versions = {
      {0x409, VersionResource(1, 2, 3, 4)}};
  AddModule(path, "abc.pdb", versions);
  // What the system's version call would give by name is not what is read.
  fake::VersionResources().Add(path, {{"\\", fake::FixedFileInfoBlock(9, 9, 9, 9)}});
  fake::TimeZone().biasMinutes = 60;
  const std::string size = std::to_string(ImageWithCodeView("abc.pdb", versions).size());
  const std::string text = DescribeModuleFile("  ABC.dll\t", false);
  EXPECT_EQ(text.substr(0, text.find("* Number")),
            "\r\n* File: C:\\Windows\\system32\\abc.dll \r\n"
            "Version (major.minor.build.subbuild): 1.2.3.4   "
            "Size : " + size + "  bytes;        Modification time : 2023.05.04 11:20:30\r\n");
  EXPECT_NE(text.find("* Number of entries in debug directory: 1 \n\r\n"), std::string::npos);
  EXPECT_NE(text.find("PDB File: abc.pdb \n\r\n"), std::string::npos);
}

// Of the languages of the version resource, the first in the directory is
// read, whichever it is.
TEST_F(ModuleDescriptionTest, TheFirstLanguageOfTheVersionResourceGivesTheVersion) {
  const std::string path = std::string(kSystem) + "langs.dll";
  AddModule(path, "langs.pdb", {{0x407, VersionResource(2, 0, 0, 7)},
                                {0x409, VersionResource(1, 0, 0, 9)},
                                {0, VersionResource(3, 0, 0, 0)}});
  EXPECT_NE(DescribeModuleFile("langs.dll", false)
                .find("Version (major.minor.build.subbuild): 2.0.0.7   Size : "),
            std::string::npos);
}

// A version resource that cannot be read loses only the version text.
TEST_F(ModuleDescriptionTest, AnUnreadableVersionResourceLosesOnlyTheVersion) {
  const std::string path = std::string(kSystem) + "cut.dll";
  std::string resource = VersionResource(1, 2, 3, 4);
  resource.resize(40);  // the fixed block cut off
  AddModule(path, "cut.pdb", {{0x409, resource}});
  const std::string text = DescribeModuleFile("cut.dll", false);
  EXPECT_EQ(text.find("Version"), std::string::npos);
  EXPECT_NE(text.find("\r\nSize : "), std::string::npos);
  EXPECT_NE(text.find("PDB File: cut.pdb"), std::string::npos);
}

// The module is opened once, by the open that found it, and everything the
// description says comes from that open: no later call names the path.
TEST_F(ModuleDescriptionTest, TheModuleIsOpenedOnceAndReadFromThatOpen) {
  const std::string path = std::string(kSystem) + "once.dll";
  AddModule(path, "once.pdb", {{0x409, VersionResource(1, 2, 3, 4)}});
  const std::string text = DescribeModuleFile("once.dll", false);
  ASSERT_NE(text.find("Version (major.minor.build.subbuild): 1.2.3.4   Size : "),
            std::string::npos);
  EXPECT_EQ(fake::MappedFiles().opened, std::vector<std::string>{path});
  // The program's folder was asked first, then the system folder.
  EXPECT_EQ(fake::MappedFiles().mapped,
            (std::vector<std::string>{std::string(kProgram) + "once.dll", path}));
  std::vector<std::string> calls(fake::Faults().Made().begin(), fake::Faults().Made().end());
  EXPECT_EQ(calls, (std::vector<std::string>{"modules.LoadedModulePath",
                                             "disk.LoaderSearchFolders", "disk.MapReadOnly",
                                             "disk.MapReadOnly", "disk.Facts",
                                             "time.LocalFromFileTime"}));
}

// The search takes the first file of the name that opens, as the loader
// does: one that cannot be opened is passed over, an empty one ends the
// search though it cannot be described.
TEST_F(ModuleDescriptionTest, TheSearchTakesTheFirstFileThatOpens) {
  AddModule(std::string(kSystem) + "held.dll", "system.pdb");
  fake::FileStore().AddFile(std::string(kProgram) + "held.dll", ImageWithCodeView("held.pdb"))
      .locked = true;
  AddModule(std::string(kSystem) + "void.dll", "void.pdb");
  fake::FileStore().AddFile(std::string(kProgram) + "void.dll", "");
  EXPECT_NE(DescribeModuleFile("held.dll", false).find("PDB File: system.pdb"), std::string::npos);
  EXPECT_EQ(DescribeModuleFile("void.dll", false), "");
  EXPECT_EQ(LocateModuleFile("void.dll").path, std::string(kProgram) + "void.dll");
}

TEST_F(ModuleDescriptionTest, WithoutVersionOrFactsOnlyTheDumpFollows) {
  const std::string path = std::string(kSystem) + "nover.dll";
  AddModule(path, "n.pdb");
  fake::FileStore().AddFile(path, ImageWithCodeView("n.pdb")).attributeDataFails = true;
  const std::string text = DescribeModuleFile("nover.dll", false);
  EXPECT_EQ(text.substr(0, text.find("* Number")), "\r\n* File: " + path + " \r\n");
}

TEST_F(ModuleDescriptionTest, NothingForModulesThatCannotBeDescribed) {
  pe_image::Image noDebug;
  noDebug.resources = pe_image::VersionResources({{0x409, VersionResource(1, 0, 0, 0)}}).bytes;
  fake::FileStore().AddFile(std::string(kSystem) + "plain.dll", pe_image::Build(noDebug));
  pe_image::Image amd64;
  amd64.machine = 0x8664;
  amd64.magic = 0x20B;
  pe_image::Entry entry;
  entry.type = 0;
  amd64.entries = {entry};
  fake::FileStore().AddFile(std::string(kSystem) + "wide.dll", pe_image::Build(amd64));
  fake::FileStore().AddFile(std::string(kSystem) + "locked.dll", ImageWithCodeView("l.pdb"))
      .locked = true;
  for (const char* name : {"plain.dll", "wide.dll", "locked.dll", "missing.dll", "abc.txt"}) {
    EXPECT_EQ(DescribeModuleFile(name, false), "") << name;
  }
}

TEST_F(ModuleDescriptionTest, TheLoaderSearchOrderPicksTheFile) {
  AddModule(std::string(kSystem) + "both.dll", "system.pdb");
  AddModule(std::string(kProgram) + "both.dll", "program.pdb");
  AddModule("C:\\Work\\cwd.dll", "cwd.pdb");
  AddModule("D:\\Elsewhere\\given.dll", "given.pdb");
  fake::Modules().AddInProcess("C:\\Loaded\\both.dll");
  EXPECT_EQ(LocateModuleFile("both.dll").path, "C:\\Loaded\\both.dll");
  fake::Modules() = fake::FakeModules();
  EXPECT_EQ(LocateModuleFile("both.dll").path, std::string(kProgram) + "both.dll");
  EXPECT_EQ(LocateModuleFile("cwd.dll").path, "C:\\Work\\cwd.dll");
  EXPECT_EQ(LocateModuleFile("D:\\Elsewhere\\given.dll").path, "D:\\Elsewhere\\given.dll");
  EXPECT_EQ(LocateModuleFile("nowhere.dll").path, "");
  // A network path named by an event is never opened.
  AddModule("\\\\attacker\\share\\x.dll", "x.pdb");
  AddModule("//attacker/share/y.dll", "y.pdb");
  EXPECT_EQ(LocateModuleFile("\\\\attacker\\share\\x.dll").path, "");
  EXPECT_EQ(LocateModuleFile("//attacker/share/y.dll").path, "");
  EXPECT_EQ(DescribeModulesInMessage("module \\\\attacker\\share\\x.dll", false), "");
}

// Each name here would answer with a module, as Windows answers it: the file
// by its NT or device-namespace name, a device by its reserved name, a
// share. An event's writer chooses the name, so none of them is opened.
TEST_F(ModuleDescriptionTest, EventNamedDevicesNtNamesAndSharesAreNotOpened) {
  fake::MappedFiles().searchFolders.push_back("\\\\host\\share\\bin");
  struct Case {
    const char* named;
    std::string answering;  // where the module answers
  };
  const Case cases[] = {
      {"\\??\\c:\\x\\cv.dll", "\\??\\c:\\x\\cv.dll"},
      {"\\\\?\\c:\\x\\cv.dll", "\\\\?\\c:\\x\\cv.dll"},
      {"\\\\.\\c:\\x\\cv.dll", "\\\\.\\c:\\x\\cv.dll"},
      {"c:\\x\\com1.dll", "c:\\x\\com1.dll"},
      {"c:\\x\\nul.dll", "c:\\x\\nul.dll"},
      {"c:\\x\\com\xB9.dll", "c:\\x\\com\xB9.dll"},
      {"lpt\xB3.dll", std::string(kProgram) + "lpt\xB3.dll"},
      {"com1.dll", std::string(kProgram) + "com1.dll"},
      {"conin$.dll", std::string(kProgram) + "conin$.dll"},
      {"\\??\\unc\\host\\share\\x.dll", "\\??\\unc\\host\\share\\x.dll"},
      {"\\\\host\\share\\x.dll", "\\\\host\\share\\x.dll"},
      {"shared.dll", "\\\\host\\share\\bin\\shared.dll"},
  };
  for (const Case& c : cases) {
    AddModule(c.answering, "hostile.pdb");
    EXPECT_EQ(DescribeModulesInMessage(std::string("Faulting module path: ") + c.named, false), "")
        << c.named;
  }
  EXPECT_TRUE(fake::MappedFiles().opened.empty());
  AddModule("c:\\x\\cv.dll", "cv.pdb");
  EXPECT_NE(DescribeModulesInMessage("Faulting module path: c:\\x\\cv.dll", false), "");
}

TEST_F(ModuleDescriptionTest, NamesInTheMessage) {
  AddModule(std::string(kSystem) + "abc.dll", "abc.pdb");
  AddModule(std::string(kSystem) + "def.ax", "def.pdb");
  AddModule(std::string(kSystem) + "xyz.ax", "xyz.pdb");
  AddModule(std::string(kProgram) + "lumora.exe", "lumora.pdb");
  const auto pdbs = [](const std::string& text) {
    std::string found;
    for (size_t at = 0; (at = text.find("PDB File: ", at)) != std::string::npos; ++at) {
      found += text.substr(at + 10, text.find(' ', at + 10) - at - 10) + ";";
    }
    return found;
  };
  struct Case {
    const char* message;
    bool executables;
    const char* described;
  };
  const Case cases[] = {
      {"Faulting module name: ABC.dll, version: 1.0, then def.ax", false, "abc.pdb;def.pdb;"},
      {"first xyz.ax then abc.dll", false, "abc.pdb;"},
      {"lumora.exe crashed in abc.dll", false, "abc.pdb;"},
      {"lumora.exe crashed in abc.dll", true, "lumora.pdb;abc.pdb;"},
      {"name .dll alone", false, ""},
      {"abc.dll and abc.dll again", false, "abc.pdb;abc.pdb;"},
      {"missing.dll only", false, ""},
      {"abc.dll", false, "abc.pdb;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pdbs(DescribeModulesInMessage(c.message, c.executables)), c.described) << c.message;
  }
}

// A junction on the way to the file, in the event's path or in a folder the
// loader searches, could lead to a share: the open would connect there
// before anything could check where it went. Neither module is described,
// though each answers behind its junction.
TEST_F(ModuleDescriptionTest, ModulesBehindAJunctionAreNotDescribed) {
  AddModule("\\\\host\\share\\x.dll", "hostile.pdb");
  AddModule("\\\\host\\share\\shared.dll", "hostile.pdb");
  fake::FileStore().AddFolder("C:\\Users\\Public\\drop").junctionTo = "\\\\host\\share";
  fake::FileStore().AddFolder("C:\\Work").junctionTo = "\\\\host\\share";
  ASSERT_NE(fake::FileStore().Find("C:\\Users\\Public\\drop\\x.dll"), nullptr);
  EXPECT_EQ(DescribeModulesInMessage("Faulting module path: c:\\users\\public\\drop\\x.dll", false),
            "");
  EXPECT_EQ(DescribeModulesInMessage("Faulting module name: shared.dll", false), "");
  // The same module in a plain folder is described.
  AddModule("C:\\Users\\Public\\plain\\x.dll", "x.pdb");
  EXPECT_NE(DescribeModulesInMessage("Faulting module path: c:\\users\\public\\plain\\x.dll", false),
            "");
}

}  // namespace
