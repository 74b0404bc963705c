// Version resources read from files on disk.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "module_version_test_files.h"
#include "platform/version_resources.h"

namespace {

uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t index) {
  uint32_t word = 0;
  std::memcpy(&word, bytes.data() + index * 4, 4);
  return word;
}

TEST(VersionResourcesWinTest, SystemLibraryHasFixedBlockAndTranslation) {
  const auto resource =
      platform::GetVersionResources().Read(test_files::SystemPath("kernel32.dll"));
  ASSERT_NE(resource, nullptr);
  const auto fixed = resource->QueryBlock("\\");
  ASSERT_TRUE(fixed.has_value());
  ASSERT_EQ(fixed->size(), sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(WordAt(*fixed, 0), 0xFEEF04BDu);
  const auto translation = resource->QueryBlock("\\VarFileInfo\\Translation");
  ASSERT_TRUE(translation.has_value());
  EXPECT_GE(translation->size(), 4u);
  EXPECT_FALSE(resource->QueryBlock("\\VarFileInfo\\NoSuchBlock").has_value());
}

TEST(VersionResourcesWinTest, ResourceWithoutTranslationTable) {
  const auto resource = platform::GetVersionResources().Read(test_files::UntranslatedLibrary());
  ASSERT_NE(resource, nullptr);
  const auto fixed = resource->QueryBlock("\\");
  ASSERT_TRUE(fixed.has_value());
  ASSERT_EQ(fixed->size(), sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(WordAt(*fixed, 2), 0x00010002u);
  EXPECT_EQ(WordAt(*fixed, 3), 0x00030004u);
  EXPECT_FALSE(resource->QueryBlock("\\VarFileInfo\\Translation").has_value());
}

TEST(VersionResourcesWinTest, FilesWithoutResourceGiveNothing) {
  const test_files::TextFile text;
  EXPECT_EQ(platform::GetVersionResources().Read(text.Path()), nullptr);
  EXPECT_EQ(platform::GetVersionResources().Read("C:\\no-such-folder\\no-such.dll"), nullptr);
}

}  // namespace
