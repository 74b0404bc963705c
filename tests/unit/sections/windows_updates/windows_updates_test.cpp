#include "sections/windows_updates/windows_updates.h"

#include "app/default_collectors.h"
#include "machines/machine_fixture.h"
#include "platform/fake/fake_windows_update.h"

using app::DefaultCollectors;
using sections::windows_updates::WindowsUpdatesText;

namespace {

class WindowsUpdatesTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    agent().lastSearch = {true, platform::CalendarDate{2024, 3, 5}};
    agent().lastInstallation = {true, platform::CalendarDate{2024, 2, 29}};
  }
  static fake::FakeWindowsUpdateAgent& agent() { return fake::WindowsUpdateAgent(); }
};

constexpr char kBothDates[] =
    "Windows Updates: last successful search: 2024.03.05\r\n"
    "Windows Updates: last successful installation: 2024.02.29";

TEST_F(WindowsUpdatesTest, BothDatesWithComEnteredAroundTheQuery) {
  EXPECT_EQ(sections::windows_updates::Section(), kBothDates);
  EXPECT_EQ(agent().comApartments, 0);
  EXPECT_EQ(agent().liveObjects, 0);
}

TEST_F(WindowsUpdatesTest, TheProgramsCollectorEntersCom) {
  EXPECT_EQ(DefaultCollectors().windowsUpdates(), kBothDates);
  EXPECT_EQ(agent().comApartments, 0);
}

TEST_F(WindowsUpdatesTest, WithoutComTheAgentCannotBeInitialised) {
  EXPECT_EQ(WindowsUpdatesText(), "Windows Updates: cannot initialize.");
  agent().comRefused = true;
  EXPECT_EQ(sections::windows_updates::Section(), "Windows Updates: cannot initialize.");
}

TEST_F(WindowsUpdatesTest, EachFailingStepReplacesTheWholeText) {
  struct Case {
    void (*breakStep)(fake::FakeWindowsUpdateAgent&);
    const char* text;
  } cases[] = {
      {[](fake::FakeWindowsUpdateAgent& a) { a.createFails = true; },
       "Windows Updates: cannot initialize."},
      {[](fake::FakeWindowsUpdateAgent& a) { a.serviceEnabled = std::nullopt; },
       "Windows Updates: cannot get service status."},
      {[](fake::FakeWindowsUpdateAgent& a) { a.serviceEnabled = false; },
       "Windows Updates: service disabled."},
      {[](fake::FakeWindowsUpdateAgent& a) { a.create2Fails = true; },
       "Windows Updates: cannot get IAutomaticUpdates2 interface."},
      {[](fake::FakeWindowsUpdateAgent& a) { a.resultsFail = true; },
       "Windows Updates: cannot get results of updates."},
  };
  for (const Case& c : cases) {
    SetUp();
    c.breakStep(agent());
    EXPECT_EQ(sections::windows_updates::Section(), c.text);
    EXPECT_EQ(agent().liveObjects, 0) << c.text;
    EXPECT_EQ(agent().comApartments, 0) << c.text;
  }
}

TEST_F(WindowsUpdatesTest, DatesThatCannotBeRead) {
  struct Case {
    bool searchRead;
    bool installationRead;
    const char* text;
  } cases[] = {
      {false, true, "Windows Updates: last successful installation: 2024.02.29"},
      {true, false, "Windows Updates: last successful search: 2024.03.05"},
      {false, false, ""},
  };
  for (const Case& c : cases) {
    agent().lastSearch.read = c.searchRead;
    agent().lastInstallation.read = c.installationRead;
    EXPECT_EQ(sections::windows_updates::Section(), c.text);
  }
}

TEST_F(WindowsUpdatesTest, APropertyHoldingNoDate) {
  agent().lastSearch = {true, std::nullopt};
  EXPECT_EQ(sections::windows_updates::Section(),
            "Windows Updates: last successful search: unknown\r\n"
            "Windows Updates: last successful installation: 2024.02.29");
}

}  // namespace
