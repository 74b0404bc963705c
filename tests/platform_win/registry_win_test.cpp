// The registry as the readers meet it: values staged in a scratch key under
// HKEY_CURRENT_USER, read back through the platform layer.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/registry_readers.h"
#include "platform/registry.h"
#include "platform/win/scoped_handle.h"

using common::ReadRegistryDword;
using common::ReadRegistryString;

namespace {

using platform::RegistryRoot;

class RegistryWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = "Software\\diagsnap-platform-tests\\" + std::to_string(::GetCurrentProcessId());
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &key, nullptr),
              ERROR_SUCCESS);
    key_ = platform::win::ScopedRegKey(key);
  }
  void TearDown() override {
    key_.Close();
    ::RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
  }

  void Set(const char* name, DWORD type, const std::vector<BYTE>& bytes) {
    ASSERT_EQ(::RegSetValueExA(key_.Get(), name, 0, type, bytes.data(),
                               static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
  }
  void SetString(const char* name, const std::string& text) {
    Set(name, REG_SZ, std::vector<BYTE>(text.c_str(), text.c_str() + text.size() + 1));
  }

  platform::RegistryData Query(const std::string& name, uint32_t capacity) {
    auto key = platform::GetRegistry().OpenKey(RegistryRoot::kCurrentUser, path_);
    EXPECT_TRUE(key);
    if (!key) return platform::RegistryData::Fail(key.error(), 0);
    return (*key)->QueryValue(name, capacity);
  }

  std::string path_;
  platform::win::ScopedRegKey key_;
};

TEST_F(RegistryWinTest, StringValueComesBackWithItsNulAndType) {
  SetString("Text", "C:\\KORAVEL\\log.txt");
  const platform::RegistryData data = Query("Text", 511);
  EXPECT_EQ(data.error(), platform::kErrorSuccess);
  EXPECT_EQ(data->type, platform::kRegSz);
  const std::string expected("C:\\KORAVEL\\log.txt");
  EXPECT_EQ(data.needed(), expected.size() + 1);
  EXPECT_EQ(std::string(data->bytes.begin(), data->bytes.end()), expected + std::string(1, '\0'));
}

TEST_F(RegistryWinTest, ValueLongerThanTheBufferGivesMoreDataAndItsFullSize) {
  SetString("Long", std::string(599, 'x'));  // 600 bytes with its NUL
  const platform::RegistryData data = Query("Long", 511);
  EXPECT_EQ(data.error(), platform::kErrorMoreData);
  EXPECT_EQ(data.needed(), 600u);
  EXPECT_FALSE(data);
  EXPECT_EQ(ReadRegistryString(RegistryRoot::kCurrentUser, path_, "Long"), "");
}

TEST_F(RegistryWinTest, ValueOfExactlyTheBufferSizeFits) {
  SetString("Fits", std::string(510, 'y'));  // 511 bytes with its NUL
  EXPECT_EQ(Query("Fits", 511).error(), platform::kErrorSuccess);
  EXPECT_EQ(ReadRegistryString(RegistryRoot::kCurrentUser, path_, "Fits"), std::string(510, 'y'));
  SetString("OneMore", std::string(511, 'y'));
  EXPECT_EQ(Query("OneMore", 511).error(), platform::kErrorMoreData);
  EXPECT_EQ(ReadRegistryString(RegistryRoot::kCurrentUser, path_, "OneMore"), "");
}

TEST_F(RegistryWinTest, DwordReadAsTextGivesItsBytesUpToTheFirstNul) {
  Set("Number", REG_DWORD, {'A', 'B', 'C', 0});
  const platform::RegistryData data = Query("Number", 511);
  EXPECT_EQ(data.error(), platform::kErrorSuccess);
  EXPECT_EQ(data->type, platform::kRegDword);
  EXPECT_EQ(data->bytes, (std::vector<uint8_t>{'A', 'B', 'C', 0}));
  EXPECT_EQ(ReadRegistryString(RegistryRoot::kCurrentUser, path_, "Number"), "ABC");
}

TEST_F(RegistryWinTest, BinaryValueWithoutNulComesBackUnchanged) {
  Set("Raw", REG_BINARY, {0xFF, 0x00, 0x7F});
  const platform::RegistryData data = Query("Raw", 4);
  EXPECT_EQ(data.error(), platform::kErrorSuccess);
  EXPECT_EQ(data->type, platform::kRegBinary);
  EXPECT_EQ(data->bytes, (std::vector<uint8_t>{0xFF, 0x00, 0x7F}));
}

TEST_F(RegistryWinTest, DefaultValueIsReadWithAnEmptyName) {
  SetString("", "default text");
  EXPECT_EQ(ReadRegistryString(RegistryRoot::kCurrentUser, path_, ""), "default text");
}

TEST_F(RegistryWinTest, NamesCompareWithoutRegardToCase) {
  SetString("ConfigDir", "C:\\Config");
  std::string upper = path_;
  for (char& c : upper) c = static_cast<char>(::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(ReadRegistryString(RegistryRoot::kCurrentUser, upper, "CONFIGDIR"), "C:\\Config");
}

TEST_F(RegistryWinTest, MissingValueAndMissingKey) {
  EXPECT_EQ(Query("Absent", 511).error(), platform::kErrorFileNotFound);
  EXPECT_FALSE(platform::GetRegistry().OpenKey(RegistryRoot::kCurrentUser, path_ + "\\Absent"));
  EXPECT_EQ(ReadRegistryString(RegistryRoot::kCurrentUser, path_ + "\\Absent", "Text"), "");
  EXPECT_EQ(ReadRegistryDword("SOFTWARE\\diagsnap-platform-tests\\Absent", "Value"), 0u);
}

// The DWORD reader always looks under HKEY_LOCAL_MACHINE.
// A text stored without its NUL (which the fake cannot stage) ends with
// the stored characters.
TEST_F(RegistryWinTest, AWideTextWithoutItsNulEndsWithItsCharacters) {
  ASSERT_EQ(::RegSetValueExW(key_.Get(), L"NoNul", 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(L"abc"), 6),
            ERROR_SUCCESS);
  auto key = platform::GetRegistry().OpenKey(RegistryRoot::kCurrentUser, path_);
  ASSERT_TRUE(key);
  EXPECT_EQ((*key)->QueryWideText(u"NoNul").value_or(u"-"), u"abc");
}

TEST(RegistryWinMachineTest, DwordUnderLocalMachine) {
  const std::string path =
      "SOFTWARE\\diagsnap-platform-tests\\" + std::to_string(::GetCurrentProcessId());
  HKEY created = nullptr;
  ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &created, nullptr),
            ERROR_SUCCESS);
  platform::win::ScopedRegKey key(created);
  const DWORD value = 0x12345678;
  ASSERT_EQ(::RegSetValueExA(key.Get(), "Enabled", 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&value), sizeof value),
            ERROR_SUCCESS);
  EXPECT_EQ(ReadRegistryDword(path, "Enabled"), 0x12345678u);
  EXPECT_EQ(ReadRegistryDword(path, "Missing"), 0u);
  key.Close();
  ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, path.c_str());
}

}  // namespace
