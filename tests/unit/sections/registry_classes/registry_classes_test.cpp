#include "sections/registry_classes/registry_classes.h"

#include "config/registry_classes.h"
#include "machines/machine_fixture.h"
#include "platform/fake/fake_registry.h"

using sections::registry_classes::ClassBlock;

namespace {

using platform::RegistryRoot;

class RegistryClassesTest : public MachineTest {};

TEST_F(RegistryClassesTest, ClassBlockShowsNameAndServer) {
  const std::string id = "{94AE4EBF-536D-4778-906E-B2E237494ACE}";
  fake::Registry().SetString(RegistryRoot::kClassesRoot, "CLSID\\" + id, "", "Lumora Renderer");
  fake::Registry().SetString(RegistryRoot::kClassesRoot, "CLSID\\" + id + "\\InprocServer32", "",
                             "C:\\Program Files\\KORAVEL\\LumoraRender.ax");
  // A named value is not the default value.
  fake::Registry().SetString(RegistryRoot::kClassesRoot, "CLSID\\" + id + "\\InprocServer32",
                             "ThreadingModel", "Both");
  EXPECT_EQ(ClassBlock("CLSID_Renderer", id),
            "CLSID_Renderer\r\n" + id +
                "\r\nLumora Renderer\r\nC:\\Program Files\\KORAVEL\\LumoraRender.ax\r\n\r\n");
  EXPECT_EQ(fake::Registry().openKeys, 0);
}

TEST_F(RegistryClassesTest, UnregisteredClassGivesEmptyLines) {
  EXPECT_EQ(ClassBlock("CLSID_Missing", "{00000000-0000-0000-0000-000000000000}"),
            "CLSID_Missing\r\n{00000000-0000-0000-0000-000000000000}\r\n\r\n\r\n\r\n");
}

TEST_F(RegistryClassesTest, SectionHoldsEveryClassInTableOrder) {
  const config::RegisteredClass& second = config::kRegisteredClasses[1];
  fake::Registry().SetString(RegistryRoot::kClassesRoot, std::string("CLSID\\") + second.classId,
                             "", "Registered");
  std::string expected = "*** Registry Classes Information ***\r\n\r\n";
  for (const config::RegisteredClass& row : config::kRegisteredClasses) {
    EXPECT_EQ(std::string(row.classId).size(), 38u) << row.label;
    expected += std::string(row.label) + "\r\n" + row.classId + "\r\n" +
                (&row == &second ? "Registered" : "") + "\r\n\r\n\r\n";
  }
  EXPECT_EQ(sections::registry_classes::Section(), expected);
}

}  // namespace
