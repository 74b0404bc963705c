// What the registry area promises, run against the fake machine in the unit
// tests and against Windows in the platform tests: a fake that drifts from
// the system fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/registry_stage.h"
#include "platform/registry.h"

namespace {

using platform::RegistryRoot;
using Bytes = std::vector<uint8_t>;

class RegistryContract : public ::testing::Test {
 protected:
  void SetUp() override { stage_ = contract::StageRegistry(); }
  void TearDown() override { stage_.reset(); }

  platform::Result<std::unique_ptr<platform::RegistryKey>> Open(const std::string& subkey = "") {
    return platform::GetRegistry().OpenKey(RegistryRoot::kCurrentUser,
                                           subkey.empty() ? stage_->Path()
                                                          : stage_->Path() + "\\" + subkey);
  }
  platform::RegistryData Query(const std::string& name, uint32_t capacity) {
    const auto key = Open();
    EXPECT_TRUE(key) << key.error();
    if (!key) return platform::RegistryData::Fail(key.error(), 0);
    return (*key)->QueryValue(name, capacity);
  }

  std::unique_ptr<contract::RegistryStage> stage_;
};

TEST_F(RegistryContract, AValueExactlyTheBufferSizeFits) {
  stage_->SetValue("", "Value", platform::kRegBinary, {1, 2, 3, 4});
  const platform::RegistryData data = Query("Value", 4);
  EXPECT_EQ(data.error(), platform::kErrorSuccess);
  EXPECT_EQ(data->type, platform::kRegBinary);
  EXPECT_EQ(data.needed(), 4u);
  EXPECT_EQ(data->bytes, (Bytes{1, 2, 3, 4}));
}

TEST_F(RegistryContract, AValueLargerThanTheBufferGivesMoreDataWithItsSize) {
  stage_->SetValue("", "Value", platform::kRegBinary, {1, 2, 3, 4});
  for (uint32_t capacity : {3u, 1u, 0u}) {
    const platform::RegistryData data = Query("Value", capacity);
    EXPECT_EQ(data.error(), platform::kErrorMoreData) << capacity;
    EXPECT_EQ(data.needed(), 4u) << capacity;
    EXPECT_FALSE(data) << capacity;
  }
}

TEST_F(RegistryContract, AStringCountsItsNul) {
  stage_->SetValue("", "Text", platform::kRegSz, {'a', 'b', 'c', 0});
  const platform::RegistryData fits = Query("Text", 4);
  EXPECT_EQ(fits.error(), platform::kErrorSuccess);
  EXPECT_EQ(fits->type, platform::kRegSz);
  EXPECT_EQ(fits->bytes, (Bytes{'a', 'b', 'c', 0}));
  const platform::RegistryData tooSmall = Query("Text", 3);
  EXPECT_EQ(tooSmall.error(), platform::kErrorMoreData);
  EXPECT_EQ(tooSmall.needed(), 4u);
}

TEST_F(RegistryContract, AnEmptyValueNeedsNoBuffer) {
  stage_->SetValue("", "Empty", platform::kRegBinary, {});
  const platform::RegistryData data = Query("Empty", 0);
  EXPECT_EQ(data.error(), platform::kErrorSuccess);
  EXPECT_EQ(data->type, platform::kRegBinary);
  EXPECT_EQ(data.needed(), 0u);
  EXPECT_TRUE(data->bytes.empty());
}

TEST_F(RegistryContract, AMissingValueIsNotFoundAndHasNoSize) {
  stage_->SetValue("", "Other", platform::kRegBinary, {1});
  for (const char* name : {"Missing", ""}) {  // "": the key's default value, never set
    const platform::RegistryData data = Query(name, 16);
    EXPECT_EQ(data.error(), platform::kErrorFileNotFound) << name;
    EXPECT_EQ(data.needed(), 0u) << name;
    EXPECT_FALSE(data) << name;
  }
}

TEST_F(RegistryContract, ValueNamesAndKeyPathsIgnoreCase) {
  stage_->SetValue("Sub\\Deeper", "MixedCase", platform::kRegDword, {7, 0, 0, 0});
  const auto key = Open("SUB\\deeper");
  ASSERT_TRUE(key) << key.error();
  const platform::RegistryData data = (*key)->QueryValue("mixedcase", 4);
  EXPECT_EQ(data.error(), platform::kErrorSuccess);
  EXPECT_EQ(data->type, platform::kRegDword);
  EXPECT_EQ(data->bytes, (Bytes{7, 0, 0, 0}));
  EXPECT_TRUE(Open("Sub\\Deeper\\"));  // a trailing backslash names the same key
}

TEST_F(RegistryContract, AMissingKeyIsNotFound) {
  stage_->CreateKey("Present");
  EXPECT_EQ(Open("Absent").error(), static_cast<uint32_t>(platform::kErrorFileNotFound));
  EXPECT_EQ(Open("Present\\Absent").error(), static_cast<uint32_t>(platform::kErrorFileNotFound));
  const auto key = Open();
  ASSERT_TRUE(key);
  EXPECT_EQ((*key)->OpenSubkey("Absent").error(),
            static_cast<uint32_t>(platform::kErrorFileNotFound));
  const auto present = (*key)->OpenSubkey("present");
  EXPECT_TRUE(present) << present.error();
}

TEST_F(RegistryContract, SubkeysComeInNameOrderThenNoMoreItems) {
  for (const char* name : {"b", "Zz", "A", "c"}) stage_->CreateKey(name);
  const auto key = Open();
  ASSERT_TRUE(key);
  const char* expected[] = {"A", "b", "c", "Zz"};
  for (uint32_t index = 0; index < 4; ++index) {
    const platform::Result<std::string> subkey = (*key)->EnumSubkey(index, 256);
    EXPECT_EQ(subkey.error(), platform::kErrorSuccess) << index;
    EXPECT_EQ(*subkey, expected[index]) << index;
  }
  EXPECT_EQ((*key)->EnumSubkey(4, 256).error(), platform::kErrorNoMoreItems);
  EXPECT_EQ((*key)->EnumSubkey(100, 256).error(), platform::kErrorNoMoreItems);
}

TEST_F(RegistryContract, ASubkeyNameMustFitWithItsNul) {
  stage_->CreateKey("Alpha");
  const auto key = Open();
  ASSERT_TRUE(key);
  const platform::Result<std::string> fits = (*key)->EnumSubkey(0, 6);
  EXPECT_EQ(fits.error(), platform::kErrorSuccess);
  EXPECT_EQ(*fits, "Alpha");
  EXPECT_EQ((*key)->EnumSubkey(0, 5).error(), platform::kErrorMoreData);
  EXPECT_EQ((*key)->EnumSubkey(0, 5).value_or(""), "");
}

TEST_F(RegistryContract, AKeyWithoutSubkeysHasNoItems) {
  stage_->SetValue("", "Value", platform::kRegBinary, {1});
  const auto key = Open();
  ASSERT_TRUE(key);
  EXPECT_EQ((*key)->EnumSubkey(0, 256).error(), platform::kErrorNoMoreItems);
}

// Names and texts outside the ANSI code page, a text larger than the first
// buffer and one past the bound.
TEST_F(RegistryContract, WideTextsKeepTheirCharactersUpToTheBound) {
  const std::u16string subkey = u"\u30BB\u30C3\u30C8";
  const std::u16string text = u"C:\\\u041F\u0440\u043E\\\u0441.dll";
  stage_->SetWideText(subkey, "File", text);
  stage_->SetWideText(subkey, "Long", std::u16string(20000, u'x'));
  stage_->SetWideText(subkey, "Huge", std::u16string(platform::kWideTextMostBytes / 2, u'y'));
  stage_->SetValue("", "Narrow", platform::kRegSz, {'a', 'b', 'c', 0});
  const auto key = Open();
  ASSERT_TRUE(key) << key.error();
  EXPECT_EQ((*key)->QueryWideText(u"narrow").value_or(u"-"), u"abc");
  EXPECT_EQ((*key)->OpenWideSubkey(u"\u30BB").error(),
            static_cast<uint32_t>(platform::kErrorFileNotFound));
  const auto sub = (*key)->OpenWideSubkey(subkey);
  ASSERT_TRUE(sub) << sub.error();
  EXPECT_EQ((*sub)->QueryWideText(u"file").value_or(u"-"), text);
  EXPECT_EQ((*sub)->QueryWideText(u"Long").value_or(u"-"), std::u16string(20000, u'x'));
  EXPECT_EQ((*sub)->QueryWideText(u"Huge").error(), static_cast<uint32_t>(platform::kErrorMoreData));
  EXPECT_EQ((*sub)->QueryWideText(u"Missing").error(),
            static_cast<uint32_t>(platform::kErrorFileNotFound));
}

}  // namespace
