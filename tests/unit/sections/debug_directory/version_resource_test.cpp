// The version resource of PE files built byte by byte, found through the
// resource directory of the file read as plain bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/byte_view.h"
#include "machines/pe_image.h"
#include "sections/debug_directory/pe_version_resource.h"

namespace {

using namespace sections::debug_directory;
using pe_image::kSubtable;
using pe_image::Put16;
using pe_image::Put32;

const std::string kGerman(40, 'g');
const std::string kEnglish(36, 'e');

pe_image::Image TwoLanguages() {
  pe_image::Image image;
  pe_image::Entry entry;
  entry.record = pe_image::Nb10(1, 1, "two.pdb");
  image.entries = {entry};
  image.resources = pe_image::VersionResources({{0x407, kGerman}, {0x409, kEnglish}}).bytes;
  return image;
}

// Where the data of the first language lies from the resource section's start.
constexpr uint32_t kFirstData = 0x100 + 2 * 16;

std::string BytesOf(const VersionResource& resource) {
  return std::string(reinterpret_cast<const char*>(resource.bytes.data()), resource.bytes.size());
}

TEST(VersionResourceTest, TheFirstLanguageInDirectoryOrderThroughTheSectionTable) {
  const pe_image::Image image = TwoLanguages();
  const std::vector<uint8_t> file = pe_image::Build(image);
  const VersionResource resource = ReadVersionResource(common::ByteView(file));
  ASSERT_EQ(resource.refusal, ResourceRefusal::kNone);
  // The section's RVA and its place in the file differ: only the section
  // table brings the data entry's RVA to these bytes.
  ASSERT_NE(pe_image::ResourceFileOffset(image), pe_image::kResourceRva);
  EXPECT_EQ(resource.fileOffset, pe_image::ResourceFileOffset(image) + kFirstData);
  EXPECT_EQ(BytesOf(resource), kGerman);
}

// Named entries, other types and other names stand before the ones read.
TEST(VersionResourceTest, NamedEntriesAndOtherIdsArePassedOver) {
  pe_image::Resources r;
  // A named type whose name offset's low bits read 16, then RT_ICON, then RT_VERSION.
  r.Table(0, {{kSubtable | 16, kSubtable | 0x60}, {3, kSubtable | 0x60}, {16, kSubtable | 0x30}},
          1);
  r.Table(0x30, {{kSubtable | 1, kSubtable | 0x60}, {2, kSubtable | 0x60}, {1, kSubtable | 0x80}},
          1);
  r.Table(0x60, {{0x409, 0xA0}});
  r.Table(0x80, {{0x409, 0xB0}});
  r.DataEntry(0xA0, pe_image::kResourceRva + 0xC0, 4).Put(0xC0, "icon");
  r.DataEntry(0xB0, pe_image::kResourceRva + 0xC4, 7).Put(0xC4, "version");
  pe_image::Image image;
  image.resources = r.bytes;
  const std::vector<uint8_t> file = pe_image::Build(image);
  const VersionResource resource = ReadVersionResource(common::ByteView(file));
  ASSERT_EQ(resource.refusal, ResourceRefusal::kNone);
  EXPECT_EQ(BytesOf(resource), "version");
}

// One fault of the directory per case, each refused with its reason and
// never read past the file.
TEST(VersionResourceTest, EachFaultOfTheDirectoryIsRefusedWithItsReason) {
  const pe_image::Image image = TwoLanguages();
  const uint32_t at = pe_image::ResourceFileOffset(image);
  const uint32_t dataDirectory = pe_image::kOptionalHeader + 0x70;
  const uint32_t firstDataEntry = at + pe_image::VersionDataEntry(0);
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> change;
    ResourceRefusal refusal;
  };
  const Case cases[] = {
      {"no PE headers", [](std::vector<uint8_t>& f) { f.resize(0x30); },
       ResourceRefusal::kNoPeHeaders},
      {"no resource directory", [&](std::vector<uint8_t>& f) { Put32(f, dataDirectory + 4, 0); },
       ResourceRefusal::kNoResourceDirectory},
      {"directory in no section",
       [&](std::vector<uint8_t>& f) { Put32(f, dataDirectory, 0x9000); },
       ResourceRefusal::kInNoSection},
      {"data RVA in no section", [&](std::vector<uint8_t>& f) { Put32(f, firstDataEntry, 0x9000); },
       ResourceRefusal::kInNoSection},
      {"data RVA taken for a file offset",
       [&](std::vector<uint8_t>& f) { Put32(f, firstDataEntry, at + kFirstData); },
       ResourceRefusal::kInNoSection},
      {"table offset past every section",
       [&](std::vector<uint8_t>& f) { Put32(f, at + 16 + 4, kSubtable | 0x7FFFFFFF); },
       ResourceRefusal::kInNoSection},
      {"data in the section, past the file",
       [&](std::vector<uint8_t>& f) { Put32(f, firstDataEntry, pe_image::kResourceRva + 0xF00); },
       ResourceRefusal::kDataOutsideTheFile},
      {"data size past the file",
       [&](std::vector<uint8_t>& f) { Put32(f, firstDataEntry + 4, 0x10000); },
       ResourceRefusal::kDataOutsideTheFile},
      {"data size of 4 GB",
       [&](std::vector<uint8_t>& f) { Put32(f, firstDataEntry + 4, 0xFFFFFFFF); },
       ResourceRefusal::kDataOutsideTheFile},
      {"names pointing back to the root",
       [&](std::vector<uint8_t>& f) { Put32(f, at + pe_image::kVersionNames + 16 + 4, kSubtable); },
       ResourceRefusal::kLoop},
      {"root pointing to itself",
       [&](std::vector<uint8_t>& f) { Put32(f, at + 16 + 4, kSubtable); }, ResourceRefusal::kLoop},
      {"names pointing to themselves",
       [&](std::vector<uint8_t>& f) {
         Put32(f, at + pe_image::kVersionNames + 16 + 4, kSubtable | pe_image::kVersionNames);
       },
       ResourceRefusal::kLoop},
      {"root table header cut", [&](std::vector<uint8_t>& f) { f.resize(at + 10); },
       ResourceRefusal::kTableCut},
      {"root entries cut", [&](std::vector<uint8_t>& f) { f.resize(at + 20); },
       ResourceRefusal::kTableCut},
      {"more entries than the file holds",
       [&](std::vector<uint8_t>& f) { Put16(f, at + pe_image::kVersionLanguages + 14, 0xFFFF); },
       ResourceRefusal::kTableCut},
      {"data entry cut", [&](std::vector<uint8_t>& f) { f.resize(firstDataEntry + 8); },
       ResourceRefusal::kDataEntryCut},
      {"no RT_VERSION", [&](std::vector<uint8_t>& f) { Put32(f, at + 16, 17); },
       ResourceRefusal::kNoVersionType},
      {"RT_VERSION as a name", [&](std::vector<uint8_t>& f) { Put32(f, at + 16, kSubtable | 16); },
       ResourceRefusal::kNoVersionType},
      {"no name 1",
       [&](std::vector<uint8_t>& f) { Put32(f, at + pe_image::kVersionNames + 16, 2); },
       ResourceRefusal::kNoVersionName},
      {"no language",
       [&](std::vector<uint8_t>& f) { Put16(f, at + pe_image::kVersionLanguages + 14, 0); },
       ResourceRefusal::kNoLanguage},
      {"data where a table belongs",
       [&](std::vector<uint8_t>& f) { Put32(f, at + 16 + 4, pe_image::kVersionNames); },
       ResourceRefusal::kMisplacedEntry},
      {"a table where the data belongs",
       [&](std::vector<uint8_t>& f) {
         Put32(f, at + pe_image::kVersionLanguages + 16 + 4, kSubtable | 0x100);
       },
       ResourceRefusal::kMisplacedEntry},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> file = pe_image::Build(image);
    c.change(file);
    // Exactly the file's bytes, so that a read past them is one past the heap block.
    const std::unique_ptr<uint8_t[]> exact(new uint8_t[file.size()]);
    std::copy(file.begin(), file.end(), exact.get());
    const VersionResource resource =
        ReadVersionResource(common::ByteView(exact.get(), file.size()));
    EXPECT_EQ(resource.refusal, c.refusal) << c.what;
    EXPECT_TRUE(resource.bytes.empty()) << c.what;
  }
}

// Only the first language counts: a fault in a later one changes nothing.
TEST(VersionResourceTest, ALaterLanguageIsNotRead) {
  const pe_image::Image image = TwoLanguages();
  std::vector<uint8_t> file = pe_image::Build(image);
  Put32(file, pe_image::ResourceFileOffset(image) + pe_image::VersionDataEntry(1), 0x9000);
  const VersionResource resource = ReadVersionResource(common::ByteView(file));
  ASSERT_EQ(resource.refusal, ResourceRefusal::kNone);
  EXPECT_EQ(BytesOf(resource), kGerman);
}

}  // namespace
