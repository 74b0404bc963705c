#include "common/registry_readers.h"

#include "machines/machine_fixture.h"
#include "platform/fake/fake_registry.h"

using common::ReadRegistryDword;
using common::ReadRegistryString;

namespace {

using platform::RegistryRoot;
constexpr char kKey[] = "SOFTWARE\\KORAVEL\\Lumora II";

class RegistryReadersTest : public MachineTest {};

TEST_F(RegistryReadersTest, StringReaderTakesTextUpToTheFirstNul) {
  fake::Registry().SetValue(RegistryRoot::kLocalMachine, kKey, "LogFile", platform::kRegSz,
                            {'a', 'b', 0, 'c', 0});
  EXPECT_EQ(ReadRegistryString(RegistryRoot::kLocalMachine, kKey, "LogFile"), "ab");
  EXPECT_EQ(fake::Registry().openKeys, 0);
}

TEST_F(RegistryReadersTest, StringReaderGivesEmptyTextForAbsentOrOversizedValues) {
  fake::Registry().SetString(RegistryRoot::kLocalMachine, kKey, "Long", std::string(599, 'x'));
  fake::Registry().SetValue(RegistryRoot::kLocalMachine, kKey, "Fits", platform::kRegBinary,
                            std::vector<uint8_t>(511, 'y'));
  EXPECT_EQ(ReadRegistryString(RegistryRoot::kLocalMachine, kKey, "Long"), "");
  EXPECT_EQ(ReadRegistryString(RegistryRoot::kLocalMachine, kKey, "Missing"), "");
  EXPECT_EQ(ReadRegistryString(RegistryRoot::kLocalMachine, "SOFTWARE\\Nowhere", "LogFile"), "");
  EXPECT_EQ(ReadRegistryString(RegistryRoot::kCurrentUser, kKey, "Long"), "");
  // 511 bytes without a NUL still end in one: the buffer is a byte longer.
  EXPECT_EQ(ReadRegistryString(RegistryRoot::kLocalMachine, kKey, "Fits"), std::string(511, 'y'));
}

TEST_F(RegistryReadersTest, StringReaderReadsADwordAsItsBytes) {
  fake::Registry().SetDword(RegistryRoot::kLocalMachine, kKey, "Number", 0x00434241);
  fake::Registry().SetDword(RegistryRoot::kLocalMachine, kKey, "Zero", 0);
  EXPECT_EQ(ReadRegistryString(RegistryRoot::kLocalMachine, kKey, "Number"), "ABC");
  EXPECT_EQ(ReadRegistryString(RegistryRoot::kLocalMachine, kKey, "Zero"), "");
}

TEST_F(RegistryReadersTest, StringReaderReadsTheDefaultValueForAnEmptyName) {
  fake::Registry().SetString(RegistryRoot::kClassesRoot, "CLSID\\{x}", "", "Default");
  EXPECT_EQ(ReadRegistryString(RegistryRoot::kClassesRoot, "CLSID\\{x}", ""), "Default");
}

TEST_F(RegistryReadersTest, DwordReader) {
  fake::Registry().SetDword(RegistryRoot::kLocalMachine, kKey, "Flag", 0xDEADBEEF);
  fake::Registry().SetString(RegistryRoot::kLocalMachine, kKey, "Text", "1");
  fake::Registry().SetValue(RegistryRoot::kLocalMachine, kKey, "Qword", platform::kRegQword,
                            {1, 0, 0, 0, 0, 0, 0, 0});
  fake::Registry().SetDword(RegistryRoot::kCurrentUser, kKey, "UserOnly", 7);
  EXPECT_EQ(ReadRegistryDword(kKey, "Flag"), 0xDEADBEEFu);
  // A short value fills only its own bytes of the zeroed variable.
  EXPECT_EQ(ReadRegistryDword(kKey, "Text"), 0x31u);
  // Eight bytes do not fit in four: nothing is read.
  EXPECT_EQ(ReadRegistryDword(kKey, "Qword"), 0u);
  EXPECT_EQ(ReadRegistryDword(kKey, "Missing"), 0u);
  EXPECT_EQ(ReadRegistryDword("SOFTWARE\\Nowhere", "Flag"), 0u);
  EXPECT_EQ(ReadRegistryDword(kKey, "UserOnly"), 0u);
  EXPECT_EQ(fake::Registry().openKeys, 0);
}

}  // namespace
