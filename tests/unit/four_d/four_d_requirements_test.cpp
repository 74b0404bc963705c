#include "sections/four_d/four_d_requirements.h"

#include "platform/fake/fake_system_check.h"
#include "unit/machine_fixture.h"

namespace {

class FourDRequirementsTest : public MachineTest {};

constexpr char kHeader[] = "*** 4D ***\r\n\r\nRUR4D Requirements: ";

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
  for (const Case& c : cases) {
    fake::SystemCheck().libraries["RURCheckSystem.dll"]["RUR_CheckSystem"] = c.result;
    EXPECT_EQ(sections::four_d::Section(), kHeader + c.verdict + "\r\n");
    EXPECT_EQ(fake::SystemCheck().loadedLibraries, 0);
  }
  EXPECT_EQ(fake::SystemCheck().calls, 5);
}

TEST_F(FourDRequirementsTest, MissingLibrary) {
  fake::SystemCheck().libraries["OtherCheck.dll"]["RUR_CheckSystem"] = 0;
  EXPECT_EQ(sections::four_d::Section(),
            std::string(kHeader) + "cannot load RURCheckSystem.dll\r\n");
}

TEST_F(FourDRequirementsTest, LibraryWithoutTheEntryIsUnloadedAgain) {
  fake::SystemCheck().libraries["RURCheckSystem.dll"]["RUR_CheckSystemEx"] = 0;
  EXPECT_EQ(sections::four_d::Section(),
            std::string(kHeader) + "cannot get address of RUR_CheckSystem\r\n");
  EXPECT_EQ(fake::SystemCheck().loadedLibraries, 0);
}

}  // namespace
