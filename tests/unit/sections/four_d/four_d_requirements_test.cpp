#include "sections/four_d/four_d_requirements.h"

#include "machines/machine_fixture.h"
#include "platform/fake/fake_libraries.h"

namespace {

constexpr char kHeader[] = "*** 4D ***\r\n\r\nRUR4D Requirements: ";
constexpr char kInProgramFolder[] = "C:\\Program Files\\KORAVEL\\Lumora II\\RURCheckSystem.dll";
constexpr char kInSystemFolder[] = "C:\\Windows\\system32\\RURCheckSystem.dll";

int32_t g_verdict = 0;
int g_calls = 0;
int32_t CheckSystem() {
  ++g_calls;
  return g_verdict;
}
int32_t SystemCopyCheck() { return 64; }

class FourDRequirementsTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    g_verdict = 0;
    g_calls = 0;
  }
  void TearDown() override {
    EXPECT_EQ(fake::Libraries().openLibraries, 0);
  }
};

TEST_F(FourDRequirementsTest, VerdictBitByBit) {
  struct Case {
    int32_t result;
    std::string verdict;
  } cases[] = {
      {0, "OK"},
      {17, "17: ERROR_DX9_PIXELSHADER; ERROR_CPU_NOTSSE2; "},
      {64, "64: "},
      {0x6E,
       "110: ERROR_DX9_INSTALL; ERROR_DX9_VOLUMETEX; ERROR_CPU_OLDMODEL; ERROR_RAM_SMALLSIZE; "},
      {-1,
       "-1: ERROR_DX9_PIXELSHADER; ERROR_DX9_INSTALL; ERROR_DX9_VOLUMETEX; ERROR_CPU_OLDMODEL; "
       "ERROR_CPU_NOTSSE2; ERROR_RAM_SMALLSIZE; "},
  };
  fake::Libraries().SetEntry(kInProgramFolder, "RUR_CheckSystem", &CheckSystem);
  for (const Case& c : cases) {
    g_verdict = c.result;
    EXPECT_EQ(sections::four_d::Section(), kHeader + c.verdict + "\r\n");
    EXPECT_EQ(fake::Libraries().openLibraries, 0);
  }
  EXPECT_EQ(g_calls, 5);
}

// The library is taken by full path, from the program's folder first, then
// from the system folder; a copy anywhere else is never asked for.
TEST_F(FourDRequirementsTest, ProgramFolderFirstThenSystemFolderOnly) {
  using Way = fake::FakeLibraries::Way;
  fake::Libraries().SetEntry(kInSystemFolder, "RUR_CheckSystem", &SystemCopyCheck);
  fake::Libraries().SetEntry("C:\\Tools\\RURCheckSystem.dll", "RUR_CheckSystem", &CheckSystem);
  EXPECT_EQ(sections::four_d::Section(), std::string(kHeader) + "64: \r\n");
  ASSERT_EQ(fake::Libraries().requests.size(), 2u);
  EXPECT_EQ(fake::Libraries().requests[0].way, Way::kProgramFolder);
  EXPECT_EQ(fake::Libraries().requests[1].way, Way::kSystemFolder);
  for (const auto& request : fake::Libraries().requests)
    EXPECT_EQ(request.name, "RURCheckSystem.dll");

  fake::Libraries().SetEntry(kInProgramFolder, "RUR_CheckSystem", &CheckSystem);
  EXPECT_EQ(sections::four_d::Section(), std::string(kHeader) + "OK\r\n");
  EXPECT_EQ(fake::Libraries().requests.size(), 3u);
}

TEST_F(FourDRequirementsTest, MissingLibrary) {
  fake::Libraries().SetEntry("C:\\Tools\\RURCheckSystem.dll", "RUR_CheckSystem", &CheckSystem);
  fake::Libraries().SetEntry("C:\\Windows\\system32\\OtherCheck.dll", "RUR_CheckSystem",
                             &CheckSystem);
  EXPECT_EQ(sections::four_d::Section(),
            std::string(kHeader) + "cannot load RURCheckSystem.dll\r\n");
  EXPECT_EQ(g_calls, 0);
}

TEST_F(FourDRequirementsTest, LibraryWithoutTheEntryIsUnloadedAgain) {
  fake::Libraries().SetEntry(kInProgramFolder, "RUR_CheckSystemEx", &CheckSystem);
  EXPECT_EQ(sections::four_d::Section(),
            std::string(kHeader) + "cannot get address of RUR_CheckSystem\r\n");
}

}  // namespace
