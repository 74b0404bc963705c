#include "common/version_blocks.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_version_resources.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The value a lookup found, as bytes; "missing" when it found nothing.
std::optional<Bytes> Find(const Bytes& resource, const std::string& subBlock) {
  const std::optional<common::ByteView> value =
      common::FindVersionBlock(common::ByteView(resource), subBlock);
  if (!value) return std::nullopt;
  return Bytes(value->data(), value->data() + value->size());
}

void PutShort(Bytes& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

const Bytes kFixed = fake::FixedFileInfoBlock(1, 2, 3, 4);
const Bytes kTranslation = fake::TranslationBlock(0x0409, 1200);

// The root block with the fixed block and VarFileInfo\Translation, as a
// resource compiler lays them out: root header at 0 (key up to 38, fixed
// value 40..92), VarFileInfo at 92 (key up to 122), Translation at 124 (key
// up to 154, value 156..160).
Bytes FullResource() {
  return fake::VersionResourceBytes(
      {{"\\", kFixed}, {"\\VarFileInfo\\Translation", kTranslation}});
}

TEST(VersionBlocks, FindsTheFixedBlockAndTheTranslationTable) {
  const Bytes resource = FullResource();
  ASSERT_EQ(resource.size(), 160u);
  EXPECT_EQ(Find(resource, "\\"), kFixed);
  EXPECT_EQ(Find(resource, "\\VarFileInfo\\Translation"), kTranslation);
  // Keys compare without regard to case, as VerQueryValueA compares them.
  EXPECT_EQ(Find(resource, "\\varfileinfo\\TRANSLATION"), kTranslation);
  EXPECT_EQ(Find(resource, "\\VarFileInfo\\Translations"), std::nullopt);
  EXPECT_EQ(Find(resource, "\\StringFileInfo"), std::nullopt);
  // The buffer GetFileVersionInfoA fills is larger than the root block.
  Bytes padded = resource;
  padded.resize(resource.size() * 2 + 4, 0xCC);
  EXPECT_EQ(Find(padded, "\\VarFileInfo\\Translation"), kTranslation);
}

TEST(VersionBlocks, SkipsSiblingsToTheBlockNamed) {
  const Bytes resource = fake::VersionResourceBytes(
      {{"\\", kFixed},
       {"\\StringFileInfo\\040904B0\\x", fake::TextBlock(u"1.2")},
       {"\\VarFileInfo\\Other", {9}},
       {"\\VarFileInfo\\Translation", kTranslation}});
  EXPECT_EQ(Find(resource, "\\VarFileInfo\\Translation"), kTranslation);
  EXPECT_EQ(Find(resource, "\\StringFileInfo\\040904B0\\x"), (Bytes{'1', 0, '.', 0, '2', 0, 0, 0}));
}

TEST(VersionBlocks, AResourceWithoutTranslationTableHasOnlyTheFixedBlock) {
  const Bytes resource = fake::VersionResourceBytes({{"\\", kFixed}});
  EXPECT_EQ(Find(resource, "\\"), kFixed);
  EXPECT_EQ(Find(resource, "\\VarFileInfo\\Translation"), std::nullopt);
  EXPECT_EQ(Find(resource, "\\VarFileInfo"), std::nullopt);
}

// Damaged resources: each gives nothing, never a read outside the bytes.
struct Damage {
  const char* name;
  void (*apply)(Bytes&);
  const char* subBlock;
};

const Damage kDamages[] = {
    {"empty", [](Bytes& b) { b.clear(); }, "\\"},
    {"shorter than a header", [](Bytes& b) { b.resize(5); }, "\\"},
    {"root cut inside its key", [](Bytes& b) { b.resize(20); }, "\\"},
    {"root cut inside the fixed block", [](Bytes& b) { b.resize(60); }, "\\"},
    {"translation cut off", [](Bytes& b) { b.resize(158); }, "\\VarFileInfo\\Translation"},
    {"root length past the end", [](Bytes& b) { PutShort(b, 0, 161); }, "\\"},
    {"root length below its header", [](Bytes& b) { PutShort(b, 0, 4); }, "\\"},
    {"fixed value past the root", [](Bytes& b) { PutShort(b, 2, 200); }, "\\"},
    {"key without its NUL", [](Bytes& b) { PutShort(b, 0, 36); }, "\\"},
    {"child past its parent", [](Bytes& b) { PutShort(b, 92, 70); }, "\\VarFileInfo\\Translation"},
    {"child of length zero", [](Bytes& b) { PutShort(b, 124, 0); }, "\\VarFileInfo\\Translation"},
    {"translation value past its block", [](Bytes& b) { PutShort(b, 126, 8); },
     "\\VarFileInfo\\Translation"},
    {"translation counted in characters", [](Bytes& b) { PutShort(b, 128, 1); },
     "\\VarFileInfo\\Translation"},
    {"root of another name", [](Bytes& b) { b[6] = 'W'; }, "\\"},
};

TEST(VersionBlocks, DamagedBlocksGiveNothing) {
  for (const Damage& damage : kDamages) {
    Bytes resource = FullResource();
    damage.apply(resource);
    EXPECT_EQ(Find(resource, damage.subBlock), std::nullopt) << damage.name;
  }
}

TEST(VersionBlocks, AnUndamagedFixtureReadsAtEveryOffsetThatTheDamagesUse) {
  // The offsets above are those of the fixture's blocks.
  const Bytes resource = FullResource();
  EXPECT_EQ(resource[0] | resource[1] << 8, 160);
  EXPECT_EQ(resource[2] | resource[3] << 8, 52);
  EXPECT_EQ(resource[92] | resource[93] << 8, 68);
  EXPECT_EQ(resource[124] | resource[125] << 8, 36);
  EXPECT_EQ(resource[126] | resource[127] << 8, 4);
}

}  // namespace

namespace {

// Cut short anywhere or with any one length word changed, a resource gives
// nothing or a value that lies inside its bytes.
TEST(VersionBlocks, EveryCutAndEveryChangedLengthStaysInsideTheBytes) {
  const Bytes whole = fake::VersionResourceBytes(
      {{"\\", kFixed}, {"\\StringFileInfo\\040904B0\\x", fake::TextBlock(u"1.2")},
       {"\\VarFileInfo\\Translation", kTranslation}});
  const auto inside = [](const Bytes& resource, const char* subBlock) {
    const auto value = common::FindVersionBlock(common::ByteView(resource), subBlock);
    return !value || value->empty() ||
           (value->data() >= resource.data() &&
            value->data() + value->size() <= resource.data() + resource.size());
  };
  for (size_t size = 0; size <= whole.size(); ++size) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_TRUE(inside(cut, "\\")) << size;
    EXPECT_TRUE(inside(cut, "\\VarFileInfo\\Translation")) << size;
  }
  for (size_t at = 0; at + 1 < whole.size(); at += 2) {
    for (uint16_t length : {uint16_t{0}, uint16_t{1}, uint16_t{7}, uint16_t{0xFFFF}}) {
      Bytes changed = whole;
      PutShort(changed, at, length);
      EXPECT_TRUE(inside(changed, "\\")) << at;
      EXPECT_TRUE(inside(changed, "\\VarFileInfo\\Translation")) << at;
      EXPECT_TRUE(inside(changed, "\\StringFileInfo\\040904B0\\x")) << at;
    }
  }
}

}  // namespace
