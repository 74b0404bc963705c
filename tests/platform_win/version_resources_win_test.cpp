// Version resources read from files on disk, and their blocks walked by the
// portable reader, against what VerQueryValueA finds in the same bytes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "common/version_blocks.h"
#include "module_version_test_files.h"
#include "platform/version_resources.h"

namespace {

uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t index) {
  uint32_t word = 0;
  std::memcpy(&word, bytes.data() + index * 4, 4);
  return word;
}

std::optional<std::vector<uint8_t>> Block(const std::vector<uint8_t>& resource,
                                          const std::string& subBlock) {
  const auto value = common::FindVersionBlock(common::ByteView(resource), subBlock);
  if (!value) return std::nullopt;
  return std::vector<uint8_t>(value->data(), value->data() + value->size());
}

// What VerQueryValueA gives for the same bytes.
std::optional<std::vector<uint8_t>> SystemBlock(std::vector<uint8_t> resource,
                                                const std::string& subBlock) {
  void* value = nullptr;
  UINT length = 0;
  if (!::VerQueryValueA(resource.data(), subBlock.c_str(), &value, &length) || !value) {
    return std::nullopt;
  }
  const auto* begin = static_cast<const uint8_t*>(value);
  return std::vector<uint8_t>(begin, begin + length);
}

TEST(VersionResourcesWinTest, SystemLibraryHasFixedBlockAndTranslation) {
  const auto resource =
      platform::GetVersionResources().Read(test_files::SystemPath("kernel32.dll"));
  ASSERT_TRUE(resource);
  const auto fixed = Block(*resource, "\\");
  ASSERT_TRUE(fixed.has_value());
  ASSERT_EQ(fixed->size(), sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(WordAt(*fixed, 0), 0xFEEF04BDu);
  const auto translation = Block(*resource, "\\VarFileInfo\\Translation");
  ASSERT_TRUE(translation.has_value());
  EXPECT_GE(translation->size(), 4u);
  EXPECT_FALSE(Block(*resource, "\\VarFileInfo\\NoSuchBlock").has_value());
}

TEST(VersionResourcesWinTest, ResourceWithoutTranslationTable) {
  const auto resource = platform::GetVersionResources().Read(test_files::UntranslatedLibrary());
  ASSERT_TRUE(resource);
  const auto fixed = Block(*resource, "\\");
  ASSERT_TRUE(fixed.has_value());
  ASSERT_EQ(fixed->size(), sizeof(VS_FIXEDFILEINFO));
  // File version 1.2.3.4, product version 2.4.1.0.
  EXPECT_EQ(WordAt(*fixed, 2), 0x00010002u);
  EXPECT_EQ(WordAt(*fixed, 3), 0x00030004u);
  EXPECT_EQ(WordAt(*fixed, 4), 0x00020004u);
  EXPECT_EQ(WordAt(*fixed, 5), 0x00010000u);
  EXPECT_FALSE(Block(*resource, "\\VarFileInfo\\Translation").has_value());
}

TEST(VersionResourcesWinTest, BlocksAreTheOnesTheSystemFinds) {
  for (const std::string& path :
       {test_files::SystemPath("kernel32.dll"), test_files::SystemPath("msi.dll"),
        test_files::SystemPath("user32.dll"), test_files::UntranslatedLibrary()}) {
    const auto resource = platform::GetVersionResources().Read(path);
    ASSERT_TRUE(resource) << path;
    for (const char* subBlock :
         {"\\", "\\VarFileInfo\\Translation", "\\VARFILEINFO\\translation", "\\VarFileInfo",
          "\\StringFileInfo\\NoSuchTable"}) {
      EXPECT_EQ(Block(*resource, subBlock), SystemBlock(*resource, subBlock))
          << path << " " << subBlock;
    }
  }
}

// A string block as Windows writes it: text (type 1), its length counted in
// UTF-16 characters with the NUL; the fake's resources are laid out so too.
TEST(VersionResourcesWinTest, AStringBlockIsUtf16TextCountedInCharacters) {
  const auto resource = platform::GetVersionResources().Read(test_files::UntranslatedLibrary());
  ASSERT_TRUE(resource);
  const std::u16string text = u"1.2.3.4";
  std::vector<uint8_t> expected;
  for (const char16_t c : text + u'\0') {
    expected.push_back(static_cast<uint8_t>(c));
    expected.push_back(static_cast<uint8_t>(c >> 8));
  }
  EXPECT_EQ(Block(*resource, "\\StringFileInfo\\040904E4\\FileVersion"), expected);
}

TEST(VersionResourcesWinTest, FilesWithoutResourceGiveTheirError) {
  const test_files::TextFile text;
  const auto fromText = platform::GetVersionResources().Read(text.Path());
  EXPECT_FALSE(fromText);
  EXPECT_NE(fromText.error(), 0u);
  const auto missing = platform::GetVersionResources().Read("C:\\no-such-folder\\no-such.dll");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error(), 0u);
}

}  // namespace
