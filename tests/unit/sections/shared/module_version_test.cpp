#include "sections/shared/module_version.h"

#include "machines/machine_fixture.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_modules.h"
#include "platform/fake/fake_version_resources.h"

using sections::shared::CModuleVersion;

namespace {

constexpr char kPath[] = "C:\\Windows\\system32\\msi.dll";

class ModuleVersionTest : public MachineTest {
 protected:
  // A loadable module with a complete version resource.
  void AddModule(const fake::FakeVersionResources::Blocks& blocks) {
    fake::Libraries().Add(kPath);
    fake::VersionResources().Add(kPath, blocks);
  }
  static fake::FakeVersionResources::Blocks FullBlocks() {
    return {{"\\", fake::FixedFileInfoBlock(5, 0, 7601, 24535)},
            {"\\VarFileInfo\\Translation", fake::TranslationBlock(0x0409, 1200)}};
  }
};

TEST_F(ModuleVersionTest, ReadsFixedBlockAndTranslationAndFreesTheLibrary) {
  AddModule(FullBlocks());
  CModuleVersion version;
  ASSERT_TRUE(version.Read("C:\\WINDOWS\\SYSTEM32\\MSI.DLL"));
  EXPECT_EQ(version.FixedInfo().signature, CModuleVersion::kSignature);
  EXPECT_EQ(version.FixedInfo().fileVersionMs, 0x00050000u);
  EXPECT_EQ(version.FixedInfo().fileVersionLs, (7601u << 16) | 24535u);
  EXPECT_EQ(version.FixedInfo().fileOs, 0x00040004u);
  EXPECT_EQ(version.FixedInfo().fileType, 2u);
  EXPECT_EQ(version.FileVersionText(), "5.0.7601.24535");
  EXPECT_EQ(version.GetTranslation().language, 0x0409);
  EXPECT_EQ(version.GetTranslation().codePage, 1200);
  EXPECT_EQ(fake::Libraries().RequestedNames(),
            std::vector<std::string>{"C:\\WINDOWS\\SYSTEM32\\MSI.DLL"});
  EXPECT_EQ(fake::Libraries().requests[0].way, fake::FakeLibraries::Way::kFullPath);
  EXPECT_EQ(fake::Libraries().openLibraries, 0);
}

TEST_F(ModuleVersionTest, AFileNameAloneIsReadOnlyFromTheModulesOfTheProcess) {
  AddModule(FullBlocks());
  CModuleVersion version;
  // On disk only: a load by name would search folders anyone can write to.
  EXPECT_FALSE(version.Read("msi.dll"));
  EXPECT_EQ(fake::Libraries().Add(kPath).loads, 0);

  // Loaded by someone else already: its own path is read.
  fake::Modules().AddInProcess(kPath);
  ASSERT_TRUE(version.Read("msi.dll"));
  EXPECT_EQ(version.FileVersionText(), "5.0.7601.24535");
  EXPECT_EQ(fake::Libraries().openLibraries, 0);
}

TEST_F(ModuleVersionTest, WithoutTranslationBlockKeepsCodePage1252) {
  AddModule({{"\\", fake::FixedFileInfoBlock(1, 2, 3, 4)}});
  CModuleVersion version;
  ASSERT_TRUE(version.Read(kPath));
  EXPECT_EQ(version.FileVersionText(), "1.2.3.4");
  EXPECT_EQ(version.GetTranslation().codePage, CModuleVersion::kDefaultCodePage);
  EXPECT_EQ(version.GetTranslation().language, 0);
}

TEST_F(ModuleVersionTest, MissingModuleFails) {
  CModuleVersion version;
  EXPECT_FALSE(version.Read("nowhere.dll"));
  EXPECT_EQ(version.FixedInfo().signature, 0u);
  EXPECT_EQ(version.FileVersionText(), "0.0.0.0");
}

TEST_F(ModuleVersionTest, ModuleInTheProcessReadsEvenWhenTheLoaderRefusesIt) {
  fake::Modules().AddInProcess(kPath);
  fake::Libraries().Add(kPath).loadable = false;
  fake::VersionResources().Add(kPath, FullBlocks());
  CModuleVersion version;
  EXPECT_TRUE(version.Read("msi.dll"));
  EXPECT_TRUE(version.Read(kPath));
  EXPECT_EQ(fake::Libraries().openLibraries, 0);
}

TEST_F(ModuleVersionTest, FileTheLoaderRefusesIsNotRead) {
  // A kernel driver or a data file: it has a resource, but is not a module.
  const char driver[] = "C:\\Windows\\system32\\drivers\\usbscan.sys";
  fake::Libraries().Add(driver).loadable = false;
  fake::VersionResources().Add(driver, FullBlocks());
  CModuleVersion version;
  EXPECT_FALSE(version.Read(driver));
}

TEST_F(ModuleVersionTest, DamagedOrMissingResourcesFailWithoutLeaks) {
  std::vector<uint8_t> shortFixed = fake::FixedFileInfoBlock(1, 2, 3, 4);
  shortFixed.pop_back();
  std::vector<uint8_t> badSignature = fake::FixedFileInfoBlock(1, 2, 3, 4);
  badSignature[0] ^= 0xFF;
  const struct {
    const char* name;
    bool hasResource;
    fake::FakeVersionResources::Blocks blocks;
  } cases[] = {
      {"no version resource", false, {}},
      {"no fixed block", true, {{"\\VarFileInfo\\Translation", fake::TranslationBlock(9, 1252)}}},
      {"fixed block one byte short", true, {{"\\", shortFixed}}},
      {"wrong signature", true, {{"\\", badSignature}}},
      {"empty fixed block", true, {{"\\", {}}}},
  };
  for (const auto& c : cases) {
    fake::ResetMachine();
    fake::Libraries().Add(kPath);
    if (c.hasResource) fake::VersionResources().Add(kPath, c.blocks);
    CModuleVersion version;
    EXPECT_FALSE(version.Read(kPath)) << c.name;
    EXPECT_EQ(fake::Libraries().openLibraries, 0) << c.name;
  }
}

TEST_F(ModuleVersionTest, UnreadableResourceFails) {
  fake::Libraries().Add(kPath);
  fake::VersionResources().AddUnreadable(kPath);
  CModuleVersion version;
  EXPECT_FALSE(version.Read(kPath));
}

TEST_F(ModuleVersionTest, ShortTranslationBlockIsIgnoredAndALongOneGivesItsFirstEntry) {
  AddModule({{"\\", fake::FixedFileInfoBlock(1, 0, 0, 0)},
             {"\\VarFileInfo\\Translation", {0x09, 0x04, 0xB0}}});
  CModuleVersion version;
  ASSERT_TRUE(version.Read(kPath));
  EXPECT_EQ(version.GetTranslation().codePage, 1252);

  fake::ResetMachine();
  std::vector<uint8_t> two = fake::TranslationBlock(0x0407, 1252);
  const std::vector<uint8_t> second = fake::TranslationBlock(0x0409, 1200);
  two.insert(two.end(), second.begin(), second.end());
  AddModule({{"\\", fake::FixedFileInfoBlock(1, 0, 0, 0)}, {"\\VarFileInfo\\Translation", two}});
  ASSERT_TRUE(version.Read(kPath));
  EXPECT_EQ(version.GetTranslation().language, 0x0407);
}

TEST_F(ModuleVersionTest, PathLongerThanTheBufferFails) {
  const std::string longPath = "C:\\" + std::string(252, 'd') + "\\a.dll";
  ASSERT_GE(longPath.size(), 260u);
  fake::Libraries().Add(longPath);
  fake::VersionResources().Add(longPath, FullBlocks());
  CModuleVersion version;
  EXPECT_FALSE(version.Read(longPath));
  fake::Modules().AddInProcess(longPath);
  EXPECT_FALSE(version.Read("a.dll"));
  EXPECT_EQ(fake::Libraries().openLibraries, 0);
}

TEST_F(ModuleVersionTest, EachReadStartsAfresh) {
  AddModule(FullBlocks());
  CModuleVersion version;
  ASSERT_TRUE(version.Read(kPath));
  EXPECT_FALSE(version.Read("other.dll"));
  EXPECT_EQ(version.FileVersionText(), "0.0.0.0");
  EXPECT_EQ(version.GetTranslation().codePage, 1252);
  EXPECT_EQ(version.GetTranslation().language, 0);
}

}  // namespace
