// The product file table as the section walks it: per group the number of
// rows and of each flag, and the rows whose flags matter on their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/product_files.h"
#include "machines/machine_fixture.h"
#include "machines/product_files_machine.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_process.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_shell_folders.h"
#include "sections/product_files/files_information.h"

namespace {

using namespace product_files_test;
using sections::product_files::GetFilesInformation;

constexpr char kDrivers[] = "C:\\Windows\\system32\\drivers\\";
constexpr char kSystem[] = "C:\\Windows\\system32\\";
constexpr char kProgram[] = "C:\\Program Files\\KORAVEL\\Lumora II\\";

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t begin = text.find(from);
  // An empty `to`: up to the end.
  const size_t end = *to.c_str() == '\0' ? text.size()
                     : text.find(to, begin == std::string::npos ? 0 : begin + from.size());
  EXPECT_NE(begin, std::string::npos) << from;
  EXPECT_NE(end, std::string::npos) << to;
  if (begin == std::string::npos || end == std::string::npos) return std::string();
  return text.substr(begin, end - begin);
}

struct Group {
  const char* name;
  const char* from;  // the text the group's part starts with
  const char* to;    // the text after it
  size_t entries;    // files listed when every file exists
  size_t versions;   // with the version flag
  size_t loads;      // with the load flag
};

class ProductFileTableTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fake::Clock().now = {2026, 3, 20, 14, 0, 0};
    fake::ShellFolders().folders[platform::kCsidlWindows] = "C:\\Windows";
    fake::Process().modulePath = std::string(kProgram) + "diagsnap.exe";
  }
  // Every file of the table, as a loadable module with a version resource.
  static void StageEveryFile() {
    for (const config::ProductFile& file : config::kDriverFiles) {
      StageModule(std::string(kDrivers) + file.name, 1, 0, 0, 0);
    }
    for (const config::ProductFile& file : config::kSystemComponentFiles) {
      StageModule(std::string(kSystem) + file.name, 1, 0, 0, 0);
    }
    for (const config::ProgramFolderFile& file : config::kProgramFolderFiles) {
      StageModule(std::string(kProgram) + file.baseName + "." + file.extension, 1, 0, 0, 0);
    }
  }
};

TEST_F(ProductFileTableTest, EveryGroupHasItsRowsAndFlags) {
  StageEveryFile();
  const std::string text = GetFilesInformation();
  const Group groups[] = {
      {"drivers: 28 drivers and 4 of 12 firmware images with the version, none loaded",
       "Installed drivers:\r\n\r\n", "---\r\n\r\n", 40, 32, 0},
      {"system components: 12 with the version, all but the .cl file loaded", "---\r\n\r\n",
       kProgram, 25, 12, 24},
      {"program folder: stdole, velnor and quorra with the version, all loaded", kProgram,
       "", 32, 3, 32},
  };
  for (const Group& group : groups) {
    const std::string part = Between(text, group.from, group.to);
    EXPECT_EQ(Count(part, "MD5: "), group.entries) << group.name;
    EXPECT_EQ(Count(part, "Version (major.minor.build.subbuild): "), group.versions) << group.name;
    EXPECT_EQ(Count(part, "LoadLibrary: "), group.loads) << group.name;
  }
}

TEST_F(ProductFileTableTest, TheRowsNamedOnTheirOwn) {
  StageEveryFile();
  const std::string text = GetFilesInformation();
  const std::string withVersion = "\r\nVersion (major.minor.build.subbuild): 1.0.0.0    "
                                  "LoadLibrary: OK. \r\nSize : ";
  const std::string loadOnly = "\r\n LoadLibrary: OK. \r\nSize : ";
  struct Row {
    std::string path;
    std::string after;  // what follows the path line's text
  };
  const Row rows[] = {
      {std::string(kSystem) + "cudart.dll", loadOnly},
      {std::string(kSystem) + "cutil32.dll", loadOnly},
      {std::string(kSystem) + "cudart32_80.dll", loadOnly},
      {std::string(kSystem) + "cudart32_65.dll", loadOnly},
      {std::string(kSystem) + "cudart32_55.dll", loadOnly},
      {std::string(kProgram) + "stdole.dll", withVersion},
      {std::string(kProgram) + "velnor.exe", withVersion},
      {std::string(kProgram) + "quorra.dll", withVersion},
      {std::string(kProgram) + "dcmj2pnm.exe", loadOnly},
  };
  for (const Row& row : rows) EXPECT_NE(text.find(row.path + row.after), std::string::npos) << row.path;

  // The one OpenCL kernel source: neither loaded nor with a version.
  size_t kernels = 0;
  for (const config::ProductFile& file : config::kSystemComponentFiles) {
    const std::string name = file.name;
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".cl") == 0) {
      ++kernels;
      EXPECT_NE(text.find(kSystem + name + "\r\nSize : "), std::string::npos) << name;
    }
  }
  EXPECT_EQ(kernels, 1u);

  // The ten DICOM tools, in this order, right after stdole.
  const char* tools[] = {"stdole.dll", "dcmj2pnm.exe", "dcm2xml.exe", "xml2dcm.exe",
                         "echoscu.exe", "storescp.exe", "storescu.exe", "findscu.exe",
                         "ncreate.exe", "nset.exe",    "nget.exe",     "velnor.exe",
                         "quorra.dll"};
  size_t last = 0;
  for (const char* tool : tools) {
    const size_t at = text.find(std::string(kProgram) + tool + "\r\n");
    ASSERT_NE(at, std::string::npos) << tool;
    EXPECT_GT(at, last) << tool;
    last = at;
  }
  // Nothing of the program folder stands between them.
  const std::string run = Between(text, std::string(kProgram) + "stdole.dll\r\n",
                                  std::string(kProgram) + "quorra.dll\r\n");
  EXPECT_EQ(Count(run, "MD5: "), 12u);
}

TEST_F(ProductFileTableTest, MissingFilesByGroup) {
  const std::string text = GetFilesInformation();
  // No driver or firmware file: only the warning.
  EXPECT_NE(text.find("Installed drivers:\r\n\r\nWARNING. ULTRASOUND SCANNER DRIVERS NOT FOUND !!! "
                      "Please check if drivers package was properly installed.\r\n---\r\n\r\n"),
            std::string::npos);
  // System components: all reported missing but cudart.dll and cutil32.dll.
  EXPECT_EQ(Count(text, "File NOT FOUND.\r\n\r\n"), 23u);
  EXPECT_EQ(text.find(std::string(kSystem) + "cudart.dll"), std::string::npos);
  EXPECT_EQ(text.find(std::string(kSystem) + "cutil32.dll"), std::string::npos);
  for (const char* name : {"cudart32_80.dll", "cudart32_65.dll", "cudart32_55.dll"}) {
    EXPECT_NE(text.find(std::string(kSystem) + name + "\r\nFile NOT FOUND.\r\n\r\n"),
              std::string::npos)
        << name;
  }
  // The program folder: nothing for a file that is not there.
  EXPECT_EQ(text.find(kProgram), std::string::npos);
}

TEST(ProductFileTable, CountsAndFlagsPerGroup) {
  size_t sys = 0, sysWithVersion = 0, rbf = 0, rbfWithVersion = 0;
  for (const config::ProductFile& file : config::kDriverFiles) {
    const std::string name = file.name;
    const std::string extension = name.substr(name.rfind('.'));
    if (extension == ".sys") {
      ++sys;
      sysWithVersion += file.version;
    } else if (extension == ".rbf") {
      ++rbf;
      rbfWithVersion += file.version;
    }
    EXPECT_FALSE(file.load) << name;
    EXPECT_TRUE(file.skipIfMissing) << name;
  }
  EXPECT_EQ(config::kDriverFiles.size(), 40u);
  EXPECT_EQ(sys, 28u);
  EXPECT_EQ(sysWithVersion, 28u);
  EXPECT_EQ(rbf, 12u);
  EXPECT_EQ(rbfWithVersion, 4u);

  size_t versions = 0, loads = 0;
  std::vector<std::string> skipped;
  for (const config::ProductFile& file : config::kSystemComponentFiles) {
    versions += file.version;
    loads += file.load;
    if (file.skipIfMissing) skipped.push_back(file.name);
  }
  EXPECT_EQ(config::kSystemComponentFiles.size(), 25u);
  EXPECT_EQ(versions, 12u);
  EXPECT_EQ(loads, 24u);
  EXPECT_EQ(skipped, (std::vector<std::string>{"cudart.dll", "cutil32.dll"}));

  // Program folder: 19 product rows, then stdole, the ten DICOM tools,
  // velnor and quorra.
  ASSERT_EQ(config::kProgramFolderFiles.size(), 32u);
  const std::vector<std::string> tail = {
      "stdole.dll",  "dcmj2pnm.exe", "dcm2xml.exe", "xml2dcm.exe", "echoscu.exe",
      "storescp.exe", "storescu.exe", "findscu.exe", "ncreate.exe", "nset.exe",
      "nget.exe",    "velnor.exe",   "quorra.dll"};
  for (size_t i = 0; i < 32; ++i) {
    const config::ProgramFolderFile& file = config::kProgramFolderFiles[i];
    const std::string name = std::string(file.baseName) + "." + file.extension;
    EXPECT_TRUE(file.load) << name;
    if (i < 19) {
      EXPECT_FALSE(file.version) << name;
    } else {
      EXPECT_EQ(name, tail[i - 19]);
      const bool versioned = name == "stdole.dll" || name == "velnor.exe" || name == "quorra.dll";
      EXPECT_EQ(file.version, versioned) << name;
    }
  }
}

}  // namespace
