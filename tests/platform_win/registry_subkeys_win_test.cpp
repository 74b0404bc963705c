// Subkey enumeration on the real registry: scratch keys under
// HKEY_CURRENT_USER, enumerated and opened through the platform layer.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/registry.h"
#include "platform/win/scoped_handle.h"

namespace {

using platform::RegistryRoot;

class RegistrySubkeysWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = "Software\\diagsnap-subkey-tests\\" + std::to_string(::GetCurrentProcessId());
    // Created out of order, in mixed case.
    for (const char* name : {"gamma", "Alpha", "beta"}) CreateSubkey(name);
    HKEY beta = nullptr;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, (path_ + "\\beta").c_str(), 0, KEY_SET_VALUE,
                              &beta),
              ERROR_SUCCESS);
    platform::win::ScopedRegKey owner(beta);
    const char text[] = "Lumora";
    ASSERT_EQ(::RegSetValueExA(beta, "DisplayName", 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(text), sizeof text),
              ERROR_SUCCESS);
  }
  void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str()); }

  void CreateSubkey(const std::string& name) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, (path_ + "\\" + name).c_str(), 0, nullptr, 0,
                                KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(key);
  }

  std::string path_;
};

TEST_F(RegistrySubkeysWinTest, SubkeysComeInNameOrderUntilNoMoreItems) {
  const auto opened = platform::GetRegistry().OpenKey(RegistryRoot::kCurrentUser, path_);
  ASSERT_TRUE(opened);
  const auto& key = *opened;
  const char* expected[] = {"Alpha", "beta", "gamma"};
  for (uint32_t index = 0; index < 3; ++index) {
    const platform::Result<std::string> subkey = key->EnumSubkey(index, 512);
    EXPECT_EQ(subkey.error(), platform::kErrorSuccess);
    EXPECT_EQ(*subkey, expected[index]);
  }
  EXPECT_EQ(key->EnumSubkey(3, 512).error(), platform::kErrorNoMoreItems);
}

TEST_F(RegistrySubkeysWinTest, NameThatDoesNotFitGivesMoreData) {
  const auto opened = platform::GetRegistry().OpenKey(RegistryRoot::kCurrentUser, path_);
  ASSERT_TRUE(opened);
  const auto& key = *opened;
  // "Alpha" needs six characters with its NUL.
  EXPECT_EQ(key->EnumSubkey(0, 5).error(), platform::kErrorMoreData);
  const platform::Result<std::string> fits = key->EnumSubkey(0, 6);
  EXPECT_EQ(fits.error(), platform::kErrorSuccess);
  EXPECT_EQ(*fits, "Alpha");
}

TEST_F(RegistrySubkeysWinTest, OpenSubkeyReadsItsValues) {
  const auto opened = platform::GetRegistry().OpenKey(RegistryRoot::kCurrentUser, path_);
  ASSERT_TRUE(opened);
  const auto& key = *opened;
  const auto beta = key->OpenSubkey("BETA");
  ASSERT_TRUE(beta);
  const platform::RegistryData data = (*beta)->QueryValue("DisplayName", 512);
  EXPECT_EQ(data.error(), platform::kErrorSuccess);
  EXPECT_EQ(std::string(data->bytes.begin(), data->bytes.end()), std::string("Lumora", 7));
  EXPECT_FALSE(key->OpenSubkey("missing"));
}

}  // namespace
