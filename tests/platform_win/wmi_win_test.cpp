// The WMI adapter on the system's own instances: the kinds their properties
// arrive as, and what the readers make of them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/registry_readers.h"
#include "common/report_text.h"
#include "platform/wmi.h"
#include "sections/wmi/wmi_connection.h"
#include "sections/wmi/wmi_properties.h"

using common::IntToText;
using common::ReadRegistryString;
using sections::wmi::GetPropertyFlag;
using sections::wmi::GetPropertyNumber;
using sections::wmi::GetPropertyText;
using sections::wmi::WmiConnection;

namespace {

using platform::WmiInstance;
using platform::WmiKind;
using platform::WmiValue;

WmiValue Read(const WmiInstance& instance, const char* name) {
  const auto value = instance.Get(name);
  EXPECT_TRUE(value) << name << " cannot be read";
  return value.value_or(WmiValue());
}

std::string Ascii(const std::u16string& text) {
  std::string ascii;
  for (char16_t c : text) ascii += c < 0x80 ? static_cast<char>(c) : '?';
  return ascii;
}

class WmiWinTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(connection_.Open()); }

  // The number of instances the class's query returns.
  int Query(const std::string& className, const WmiConnection::InstanceAction& action) {
    int instances = 0;
    connection_.Query("SELECT * FROM " + className, [&](const WmiInstance& instance) {
      ++instances;
      action(instance);
    });
    return instances;
  }

  WmiConnection connection_;
};

TEST_F(WmiWinTest, ComputerSystem) {
  char computerName[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = sizeof computerName;
  ASSERT_TRUE(::GetComputerNameA(computerName, &size));
  const int instances = Query("Win32_ComputerSystem", [&](const WmiInstance& i) {
    EXPECT_EQ(Read(i, "Name").kind, WmiKind::kText);
    EXPECT_EQ(::lstrcmpiA(GetPropertyText(&i, "Name").c_str(), computerName), 0)
        << GetPropertyText(&i, "Name");
    // An unsigned 32-bit property arrives as a signed one.
    EXPECT_EQ(Read(i, "NumberOfProcessors").kind, WmiKind::kInt32);
    const double processors = GetPropertyNumber(&i, "NumberOfProcessors");
    EXPECT_GE(processors, 1.0);
    EXPECT_EQ(GetPropertyText(&i, "NumberOfProcessors"), IntToText(static_cast<int>(processors)));
    // A 64-bit one arrives as text, which is no number.
    EXPECT_EQ(Read(i, "TotalPhysicalMemory").kind, WmiKind::kText);
    const std::string memory = GetPropertyText(&i, "TotalPhysicalMemory");
    EXPECT_FALSE(memory.empty());
    EXPECT_EQ(memory.find_first_not_of("0123456789"), std::string::npos) << memory;
    EXPECT_EQ(GetPropertyNumber(&i, "TotalPhysicalMemory"), 0.0);
    // A property the class does not have.
    const auto missing = i.Get("NoSuchProperty");
    ASSERT_FALSE(missing);
    EXPECT_EQ(platform::ErrorNumber(missing.error()),
              platform::ErrorNumber(platform::kWbemENotFound));
    EXPECT_EQ(GetPropertyText(&i, "NoSuchProperty"), "");
  });
  EXPECT_EQ(instances, 1);
}

TEST_F(WmiWinTest, Processor) {
  const std::string vendor =
      ReadRegistryString(platform::RegistryRoot::kLocalMachine,
                         "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "VendorIdentifier");
  const int instances = Query("Win32_Processor", [&](const WmiInstance& i) {
    EXPECT_EQ(Read(i, "MaxClockSpeed").kind, WmiKind::kInt32);
    const double speed = GetPropertyNumber(&i, "MaxClockSpeed");
    EXPECT_GT(speed, 0.0);
    EXPECT_EQ(GetPropertyText(&i, "MaxClockSpeed"), IntToText(static_cast<int>(speed)));
    EXPECT_EQ(GetPropertyText(&i, "Manufacturer"), vendor);
  });
  EXPECT_GE(instances, 1);
}

TEST_F(WmiWinTest, NetworkAdapterConfigurationWithBooleansAndArrays) {
  int enabled = 0;
  int arrays = 0;
  const int instances = Query("Win32_NetworkAdapterConfiguration", [&](const WmiInstance& i) {
    EXPECT_EQ(Read(i, "IPEnabled").kind, WmiKind::kBoolean);
    EXPECT_EQ(Read(i, "Index").kind, WmiKind::kInt32);
    // A boolean is a flag only.
    EXPECT_EQ(GetPropertyText(&i, "IPEnabled"), "");
    EXPECT_EQ(GetPropertyNumber(&i, "IPEnabled"), 0.0);
    if (GetPropertyFlag(&i, "IPEnabled")) ++enabled;
    EXPECT_FALSE(GetPropertyFlag(&i, "Index"));

    const WmiValue addresses = Read(i, "IPAddress");
    if (addresses.kind == WmiKind::kNull) {
      EXPECT_EQ(GetPropertyText(&i, "IPAddress"), "");
      return;
    }
    ASSERT_EQ(addresses.kind, WmiKind::kTextArray);
    ++arrays;
    std::string joined;
    for (const std::u16string& address : addresses.texts) {
      if (!joined.empty()) joined += " ; ";
      joined += Ascii(address);
    }
    EXPECT_FALSE(joined.empty());
    EXPECT_EQ(GetPropertyText(&i, "IPAddress"), joined);
    EXPECT_EQ(GetPropertyNumber(&i, "IPAddress"), 0.0);
  });
  EXPECT_GE(instances, 1);
  EXPECT_GE(enabled, 1);
  EXPECT_GE(arrays, 1) << "no adapter has an address";
}

TEST_F(WmiWinTest, AnUnknownClassYieldsNoInstances) {
  EXPECT_EQ(Query("Win32_NoSuchClass", [](const WmiInstance&) {}), 0);
  // The connection goes on answering.
  EXPECT_EQ(Query("Win32_ComputerSystem", [](const WmiInstance&) {}), 1);
}

TEST(WmiConnectionWinTest, EachCollectorOpensItsOwnConnectionAgain) {
  for (int round = 0; round < 3; ++round) {
    WmiConnection connection;
    ASSERT_TRUE(connection.Open()) << "round " << round;
    int instances = 0;
    connection.Query("SELECT * FROM Win32_ComputerSystem",
                     [&](const WmiInstance&) { ++instances; });
    EXPECT_EQ(instances, 1);
    connection.Close();
  }
}

}  // namespace
