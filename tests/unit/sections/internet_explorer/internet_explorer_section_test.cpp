// Internet Explorer: the version its setup registered.
#include "sections/internet_explorer/internet_explorer_section.h"

#include <string>

#include "machines/machine_fixture.h"
#include "platform/fake/fake_registry.h"

namespace {

using platform::RegistryRoot;

class InternetExplorerTest : public MachineTest {};

TEST_F(InternetExplorerTest, PrintTheRegisteredVersion) {
  fake::Registry().SetString(RegistryRoot::kLocalMachine, "SOFTWARE\\Microsoft\\Internet Explorer",
                             "Version", "9.11.19041.0");
  EXPECT_EQ(sections::internet_explorer::Section(),
            "*** Internet Explorer *** \r\nVersion (major.minor.build.subbuild): 9.11.19041.0\r\n");
}

TEST_F(InternetExplorerTest, UnreadableVersionPrintsEmpty) {
  fake::Registry().SetString(RegistryRoot::kLocalMachine, "SOFTWARE\\Microsoft\\Internet Explorer",
                             "Version", std::string(511, '9'));
  EXPECT_EQ(sections::internet_explorer::Section(),
            "*** Internet Explorer *** \r\nVersion (major.minor.build.subbuild): \r\n");
}

}  // namespace
