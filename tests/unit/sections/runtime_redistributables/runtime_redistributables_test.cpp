#include "sections/runtime_redistributables/runtime_redistributables.h"

#include "unit/sections/shared/uninstall_fixture.h"

namespace {

constexpr char kHeader[] = "*** Microsoft Visual C++ Redistributable Setups ***\r\n\r\n";

class RuntimeRedistributablesTest : public UninstallTest {};

TEST_F(RuntimeRedistributablesTest, ListedEntriesNeedPublisherFamilyAndKind) {
  Add("{A}", {{"DisplayName", "Microsoft Visual C++ 2022 X86 Redistributable"},
              {"Publisher", "Microsoft Corporation"},
              {"DisplayVersion", "14.36.32532.0"}});
  Add("{B}", {{"DisplayName", "Microsoft Visual C++ 2019 X86 Additional Tools"},
              {"Publisher", "Microsoft Corporation"}});
  Add("{C}", {{"DisplayName", "Microsoft VC Redist Core Libraries"}, {"Publisher", "Microsoft"}});
  Add("{D}", {{"DisplayName", "Microsoft Visual C++ 2013 Runtime"}, {"Publisher", "Contoso"}});
  Add("{E}", {{"DisplayName", "Microsoft Visual C++ 2012 Runtime"}});
  Add("{F}", {{"DisplayName", "microsoft visual c++ 2010 runtime"}, {"Publisher", "Microsoft"}});
  Add("{G}", {{"DisplayName", "Microsoft Visual Studio Runtime"}, {"Publisher", "Microsoft"}});
  EXPECT_EQ(sections::runtime_redistributables::Section(),
            std::string(kHeader) +
                "Microsoft VC Redist Core Libraries \r\n"
                "Microsoft Visual C++ 2022 X86 Redistributable  ; Version: 14.36.32532.0\r\n");
  EXPECT_EQ(fake::Registry().openKeys, 0);
}

TEST_F(RuntimeRedistributablesTest, SortedByTheBytesOfTheWholeLine) {
  const std::vector<std::pair<std::string, std::string>> packages = {
      {"{1}", "Microsoft Visual C++ 2010  x86 Redistributable - 10.0.40219"},
      {"{2}", "Microsoft Visual C++ 2008 Redistributable - x86 9.0.30729.6161"},
      {"{3}", "Microsoft Visual C++ 2015 x64 Runtime"},
      {"{4}", "Microsoft Visual C++ 2015 X64 Runtime"},
      {"{5}", "Microsoft Visual C++ 2015 \xC9" "dition Runtime"},
  };
  for (const auto& [key, name] : packages)
    Add(key, {{"DisplayName", name}, {"Publisher", "Microsoft Corporation"}});
  // The same name sorts by what follows it.
  Add("{6}", {{"DisplayName", "Microsoft Visual C++ 2008 Redistributable - x86 9.0.30729.6161"},
              {"Publisher", "Microsoft Corporation"},
              {"InstallDate", "20190101"}});
  EXPECT_EQ(sections::runtime_redistributables::Section(),
            std::string(kHeader) +
                "Microsoft Visual C++ 2008 Redistributable - x86 9.0.30729.6161 \r\n"
                "Microsoft Visual C++ 2008 Redistributable - x86 9.0.30729.6161  ; Install date: "
                "20190101\r\n"
                "Microsoft Visual C++ 2010  x86 Redistributable - 10.0.40219 \r\n"
                "Microsoft Visual C++ 2015 X64 Runtime \r\n"
                "Microsoft Visual C++ 2015 x64 Runtime \r\n"
                "Microsoft Visual C++ 2015 \xC9" "dition Runtime \r\n");
}

TEST_F(RuntimeRedistributablesTest, NoUninstallKeyGivesTheHeaderOnly) {
  EXPECT_EQ(sections::runtime_redistributables::Section(), kHeader);
}

}  // namespace
