#include "sections/wmi/wmi_connection.h"

#include <new>
#include <set>

#include "machines/machine_fixture.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_main_window.h"
#include "platform/fake/fake_wmi.h"
#include "platform/win32_errors.h"

using sections::wmi::WmiConnection;

namespace {

using fake::WmiOpenStep;
using platform::WmiValue;
using Calls = std::vector<std::string>;

class WmiConnectionTest : public MachineTest {
 protected:
  const Calls& CallsMade() const { return fake::Wmi().calls; }
};

TEST_F(WmiConnectionTest, OpenTakesFiveStepsAndCloseUndoesThemInReverse) {
  WmiConnection connection;
  ASSERT_TRUE(connection.Open());
  EXPECT_TRUE(connection.IsOpen());
  connection.Close();
  EXPECT_FALSE(connection.IsOpen());
  EXPECT_EQ(CallsMade(), (Calls{"CoInitializeEx", "CoInitializeSecurity", "CoCreateInstance",
                                "ConnectServer ROOT\\CIMV2", "CoSetProxyBlanket",
                                "Release services", "Release locator", "CoUninitialize"}));
  EXPECT_EQ(fake::Wmi().liveObjects, 0);
}

TEST_F(WmiConnectionTest, AFailingStepUndoesWhatCameBefore) {
  const Calls opened = {"CoInitializeEx", "CoInitializeSecurity", "CoCreateInstance",
                        "ConnectServer ROOT\\CIMV2", "CoSetProxyBlanket"};
  struct Case {
    WmiOpenStep step;
    size_t stepsTried;
    Calls undone;
  };
  const Case cases[] = {
      {WmiOpenStep::kApartment, 1, {}},
      {WmiOpenStep::kSecurity, 2, {"CoUninitialize"}},
      {WmiOpenStep::kLocator, 3, {"CoUninitialize"}},
      {WmiOpenStep::kConnect, 4, {"Release locator", "CoUninitialize"}},
      {WmiOpenStep::kBlanket, 5, {"Release services", "Release locator", "CoUninitialize"}},
  };
  for (const Case& c : cases) {
    fake::ResetMachine();
    fake::Wmi().failingStep = c.step;
    fake::Wmi().AddInstance("Win32_BIOS", {{"Name", WmiValue::Text(u"x")}});
    {
      WmiConnection connection;
      EXPECT_FALSE(connection.Open());
      EXPECT_FALSE(connection.IsOpen());
      int instances = 0;
      connection.Query("SELECT * FROM Win32_BIOS", [&](const platform::WmiInstance&) {
        ++instances;
      });
      EXPECT_EQ(instances, 0);
      connection.Close();
    }
    Calls expected(opened.begin(), opened.begin() + static_cast<long>(c.stepsTried));
    expected.insert(expected.end(), c.undone.begin(), c.undone.end());
    EXPECT_EQ(CallsMade(), expected) << "failing step " << static_cast<int>(c.step);
    EXPECT_EQ(fake::Wmi().liveObjects, 0);
  }
}

// Security set by an earlier connection in the same process stands; any
// other refusal still fails the open.
TEST_F(WmiConnectionTest, SecurityAlreadySetStillOpens) {
  fake::Wmi().failingStep = WmiOpenStep::kSecurity;
  fake::Wmi().securityFailure = platform::kRpcETooLate;
  {
    WmiConnection connection;
    EXPECT_TRUE(connection.Open());
  }
  EXPECT_EQ(fake::Wmi().liveObjects, 0);
  fake::Wmi().securityFailure = platform::HResultFromWin32(platform::kErrorAccessDenied);
  WmiConnection refused;
  EXPECT_FALSE(refused.Open());
}

// A provider that never answers ends its query after a minute of silence; a
// slow one that keeps delivering is read to its end.
TEST_F(WmiConnectionTest, EachInstanceIsWaitedForInSlicesUpToAMinute) {
  struct Case {
    const char* name;
    int silentWaitsBeforeEach;
    bool neverEnds;
    int instancesSeen;
    long nextCalls;
  } cases[] = {
      {"never answers", 0, true, 3, 3 + 60},
      {"59 s before each", 59, false, 3, 4 * 60},
      {"slow and then silent", 30, true, 3, 3 * 31 + 60},
  };
  for (const Case& c : cases) {
    fake::ResetMachine();
    for (int n = 0; n < 3; ++n) fake::Wmi().AddInstance("Win32_NTLogEvent", {});
    fake::Wmi().silentWaitsBeforeEach = c.silentWaitsBeforeEach;
    fake::Wmi().neverEnds = c.neverEnds;
    WmiConnection connection;
    ASSERT_TRUE(connection.Open());
    int seen = 0;
    connection.Query("SELECT * FROM Win32_NTLogEvent", [&](const platform::WmiInstance&) {
      ++seen;
    });
    EXPECT_EQ(seen, c.instancesSeen) << c.name;
    EXPECT_EQ(fake::Wmi().nextCalls, c.nextCalls) << c.name;
    EXPECT_EQ(fake::Wmi().nextTimeouts, (std::set<uint32_t>{1000})) << c.name;
  }
}

TEST_F(WmiConnectionTest, QueryHandsOverOneInstanceAtATimeAndReleasesEach) {
  for (int n = 0; n < 3; ++n)
    fake::Wmi().AddInstance("Win32_Printer", {{"Name", WmiValue::Int32(n)}});
  WmiConnection connection;
  ASSERT_TRUE(connection.Open());
  std::vector<int> seen;
  connection.Query("SELECT * FROM Win32_Printer", [&](const platform::WmiInstance& instance) {
    const auto value = instance.Get("name");
    ASSERT_TRUE(value);
    seen.push_back(static_cast<int>(value->integer));
    EXPECT_EQ(fake::Wmi().liveInstances, 1);
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(fake::Wmi().mostLiveInstances, 1);
  EXPECT_EQ(fake::Wmi().liveInstances, 0);
  EXPECT_EQ(CallsMade().back(), "Release enumerator");
  EXPECT_EQ(fake::Wmi().nextCalls, 4);  // the fourth finds no more
}

TEST_F(WmiConnectionTest, TheProgressTickComesBeforeEveryNext) {
  for (int n = 0; n < 2; ++n) fake::Wmi().AddInstance("Win32_BIOS", {});
  // Each Next takes long enough for the following tick to show.
  std::vector<size_t> shownAtNext;
  fake::Wmi().onNext = [&] {
    shownAtNext.push_back(fake::MainWindow().shownTexts.size());
    fake::Clock().tick += 1000;
  };
  fake::Clock().tick = 1000;
  WmiConnection connection;
  ASSERT_TRUE(connection.Open());
  connection.Query("SELECT * FROM Win32_BIOS", [](const platform::WmiInstance&) {});
  EXPECT_EQ(shownAtNext, (std::vector<size_t>{1, 2, 3}));
}

TEST_F(WmiConnectionTest, AQueryThatFailsToStartYieldsNothingAndTheNextOneRuns) {
  fake::Wmi().AddInstance("Win32_BIOS", {});
  fake::Wmi().AddInstance("Win32_Printer", {});
  fake::Wmi().failingQueries.insert("SELECT * FROM Win32_BIOS");
  WmiConnection connection;
  ASSERT_TRUE(connection.Open());
  int instances = 0;
  const auto count = [&](const platform::WmiInstance&) { ++instances; };
  connection.Query("SELECT * FROM Win32_BIOS", count);
  EXPECT_EQ(instances, 0);
  EXPECT_EQ(fake::Wmi().nextCalls, 0);
  connection.Query("SELECT * FROM Win32_Printer", count);
  EXPECT_EQ(instances, 1);
}

TEST_F(WmiConnectionTest, AFailingActionStillReleasesEverything) {
  fake::Wmi().AddInstance("Win32_BIOS", {});
  {
    WmiConnection connection;
    ASSERT_TRUE(connection.Open());
    EXPECT_THROW(connection.Query("SELECT * FROM Win32_BIOS",
                                  [](const platform::WmiInstance&) { throw std::bad_alloc(); }),
                 std::bad_alloc);
    EXPECT_EQ(fake::Wmi().liveInstances, 0);
  }
  EXPECT_EQ(fake::Wmi().liveObjects, 0);
  EXPECT_EQ(CallsMade().back(), "CoUninitialize");
}

}  // namespace
