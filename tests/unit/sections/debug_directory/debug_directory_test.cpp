// The debug-directory text of PE files built byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/byte_view.h"
#include "machines/machine_fixture.h"
#include "machines/pe_image.h"
#include "sections/debug_directory/pe_debug_directory.h"

namespace {

using namespace sections::debug_directory;
using pe_image::Entry;
using pe_image::Image;

constexpr char kGuid[] = "\x78\x56\x34\x12\xBC\x9A\xF0\xDE\x01\x23\x45\x67\x89\xAB\xCD\xEF";

std::string TextOf(const std::vector<uint8_t>& file) {
  return DebugDirectoryText(common::ByteView(file));
}

// The text of one entry, after the count line and its heading.
std::string EntryText(const Entry& entry) {
  Image image;
  image.entries = {entry};
  const std::string text = TextOf(pe_image::Build(image));
  const std::string heading =
      "* Number of entries in debug directory: 1 \n\r\n\n* Debug directory entry 1: \n\r\n";
  if (text.compare(0, heading.size(), heading) != 0) return "no heading: " + text;
  return text.substr(heading.size());
}

const std::string kCommon =
    "Type: 2 ( CodeView ) \n\r\n"
    "TimeStamp: 5f3e2a10  Characteristics: 0  MajorVer: 0  MinorVer: 0 \n\r\n";

std::string Location(uint32_t size, uint32_t rva, uint32_t offset) {
  char text[96];
  std::snprintf(text, sizeof text, "Size: %u  RVA: %08x  FileOffset: %08x  \n\r\n", size, rva,
                offset);
  return text;
}

class DebugDirectoryTest : public MachineTest {};

TEST_F(DebugDirectoryTest, EntriesByType) {
  struct Case {
    const char* what;
    Entry entry;
    std::string expected;
  };
  Entry unknown;
  unknown.type = 0;
  unknown.record = "abcd";
  Entry above9;
  above9.type = 12;
  above9.characteristics = 0x1F;
  above9.major = 3;
  above9.minor = 7;
  Entry nb10;
  nb10.record = pe_image::Nb10(0x4A5B6C7D, 3, "C:\\build\\lumora.pdb");
  Entry rsds;
  rsds.record = pe_image::Rsds(std::string(kGuid, 16), 2, "D:\\out\\scan.pdb");
  Entry nb09;
  nb09.record = "NB09" + pe_image::U32(0x1234);
  Entry shortNb09;
  shortNb09.record = "NB09" + pe_image::U32(0x1234);
  shortNb09.sizeOverride = 4;  // the offset lies past the record, inside the file
  Entry otherCodeView;
  otherCodeView.record = "XY12data";
  const std::string longPath = "C:\\" + std::string(1500, 'p') + ".pdb";
  Entry longNb10;
  longNb10.record = pe_image::Nb10(0x4A5B6C7D, 3, longPath);
  // One byte either side of the minimum sizes: 20 bytes for NB10, 28 for
  // RSDS, 4 for any CodeView record.
  Entry nb10Of20;
  nb10Of20.record = pe_image::Nb10(0x4A5B6C7D, 3, "abc");
  Entry nb10Of19;
  nb10Of19.record = pe_image::Nb10(0x4A5B6C7D, 3, "ab");
  Entry rsdsOf28;
  rsdsOf28.record = pe_image::Rsds(std::string(kGuid, 16), 2, "abc");
  Entry rsdsOf27;
  rsdsOf27.record = pe_image::Rsds(std::string(kGuid, 16), 2, "ab");
  Entry codeViewOf3;
  codeViewOf3.record = "XY1";
  // Signatures that differ from NB10 and RSDS in their last letter only.
  Entry nb11;
  nb11.record = "NB11" + pe_image::U32(0x1234) + pe_image::U32(7) + pe_image::U32(1) + "x.pdb" +
                std::string(1, '\0');
  Entry rsdx;
  rsdx.record = "RSDX" + std::string(kGuid, 16) + pe_image::U32(2) + "x.pdb" + std::string(1, '\0');
  Entry codeViewOf4;
  codeViewOf4.record = "XY12";
  Entry shortRsds;
  shortRsds.record = pe_image::Rsds(std::string(kGuid, 16), 2, "");  // 25 bytes
  Entry misc15;
  misc15.type = 4;
  misc15.record = pe_image::U32(1) + pe_image::U32(15) + std::string("\0\0\0\0abc", 7);
  Entry miscAnsi;
  miscAnsi.type = 4;
  miscAnsi.record = pe_image::U32(1) + pe_image::U32(24) + std::string(4, '\0') + "scan.exe" +
                    std::string(4, '\0');
  Entry miscUnicode;
  miscUnicode.type = 4;
  miscUnicode.record = pe_image::U32(1) + pe_image::U32(24) + std::string("\1\0\0\0", 4) +
                       std::string("a\0b\0.\0x\0\0\0", 10) + std::string(2, '\0');
  Entry miscOther;
  miscOther.type = 4;
  miscOther.record = pe_image::U32(2) + pe_image::U32(16) + std::string(4, '\0') + "zzzz";

  const uint32_t record = pe_image::kSectionFileOffset + 28 + 28;
  const uint32_t rva = record - pe_image::kSectionFileOffset + pe_image::kSectionRva;
  const std::vector<Case> cases = {
      {"type 0", unknown, "Type: Unknown.\n\r\n"},
      {"type above 9", above9,
       "Type: 12 ( Unknown ) \n\r\n"
       "TimeStamp: 5f3e2a10  Characteristics: 1f  MajorVer: 3  MinorVer: 7 \n\r\n" +
           Location(0, rva, 0)},
      {"NB10", nb10,
       kCommon + Location(36, rva, record) +
           "CodeView format: NB10 \n\r\nSignature: 4a5b6c7d  Age: 3  \n\r\n"
           "PDB File: C:\\build\\lumora.pdb \n\r\n"},
      {"RSDS", rsds,
       kCommon + Location(40, rva, record) +
           "CodeView format: RSDS \n\r\n"
           "Signature: {12345678-9abc-def0-0123-456789abcdef}  Age: 2  \n\r\n"
           "PdbFile: D:\\out\\scan.pdb \n\r\n"},
      {"NB other than NB10", nb09,
       kCommon + Location(8, rva, record) +
           "CodeView signature: NB09 \n\r\nCodeView information offset: 00001234\n\r\n"},
      {"NB record of 4 bytes", shortNb09,
       kCommon + Location(4, rva, record) +
           "CodeView signature: NB09 \n\r\nCodeView information offset: 00001234\n\r\n"},
      {"NB10 with a long path", longNb10,
       kCommon + Location(static_cast<uint32_t>(longPath.size() + 17), rva, record) +
           "CodeView format: NB10 \n\r\nSignature: 4a5b6c7d  Age: 3  \n\r\n"
           "PDB File: " + longPath + " \n\r\n"},
      {"other CodeView", otherCodeView,
       kCommon + Location(8, rva, record) + "CodeView signature: XY12 \n\r\n"},
      {"RSDS shorter than 28 bytes", shortRsds, kCommon + Location(25, rva, record)},
      {"NB10 of 20 bytes", nb10Of20,
       kCommon + Location(20, rva, record) +
           "CodeView format: NB10 \n\r\nSignature: 4a5b6c7d  Age: 3  \n\r\nPDB File: abc \n\r\n"},
      {"NB10 of 19 bytes", nb10Of19, kCommon + Location(19, rva, record)},
      {"RSDS of 28 bytes", rsdsOf28,
       kCommon + Location(28, rva, record) +
           "CodeView format: RSDS \n\r\n"
           "Signature: {12345678-9abc-def0-0123-456789abcdef}  Age: 2  \n\r\nPdbFile: abc \n\r\n"},
      {"RSDS of 27 bytes", rsdsOf27, kCommon + Location(27, rva, record)},
      {"CodeView of 3 bytes", codeViewOf3, kCommon + Location(3, rva, record)},
      {"NB11", nb11,
       kCommon + Location(22, rva, record) +
           "CodeView signature: NB11 \n\r\nCodeView information offset: 00001234\n\r\n"},
      {"RSDX", rsdx, kCommon + Location(30, rva, record) + "CodeView signature: RSDX \n\r\n"},
      {"CodeView of 4 bytes", codeViewOf4,
       kCommon + Location(4, rva, record) + "CodeView signature: XY12 \n\r\n"},
      {"misc of 15 bytes", misc15,
       "Type: 4 ( MISC ) \n\r\n"
       "TimeStamp: 5f3e2a10  Characteristics: 0  MajorVer: 0  MinorVer: 0 \n\r\n" +
           Location(15, rva, record)},
      {"misc ANSI name", miscAnsi,
       "Type: 4 ( MISC ) \n\r\n"
       "TimeStamp: 5f3e2a10  Characteristics: 0  MajorVer: 0  MinorVer: 0 \n\r\n" +
           Location(24, rva, record) +
           "Data type: 1  Length: 24  Format: ANSI \n\r\nFile: scan.exe \n\r\n"},
      {"misc Unicode name", miscUnicode,
       "Type: 4 ( MISC ) \n\r\n"
       "TimeStamp: 5f3e2a10  Characteristics: 0  MajorVer: 0  MinorVer: 0 \n\r\n" +
           Location(24, rva, record) +
           "Data type: 1  Length: 24  Format: Unicode \n\r\nFile: ab.x \n\r\n"},
      {"misc of another data type", miscOther,
       "Type: 4 ( MISC ) \n\r\n"
       "TimeStamp: 5f3e2a10  Characteristics: 0  MajorVer: 0  MinorVer: 0 \n\r\n" +
           Location(16, rva, record) + "Data type: 2  Length: 16  Format: ANSI \n\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EntryText(c.entry), c.expected) << c.what;
  }
}

TEST_F(DebugDirectoryTest, AnUnterminatedRsdsPathAtTheEndOfTheFileGivesNoCodeViewLines) {
  Image image;
  Entry rsds;
  rsds.record = pe_image::Rsds(std::string(kGuid, 16), 2, "D:\\out\\scan.pdb", false);
  image.entries = {rsds};
  image.recordsAtEnd = true;
  const std::string text = TextOf(pe_image::Build(image));
  EXPECT_NE(text.find("FileOffset"), std::string::npos);
  EXPECT_EQ(text.find("CodeView format"), std::string::npos);
}

TEST_F(DebugDirectoryTest, ARecordOutsideTheFileAddsNothing) {
  Entry beyond;
  beyond.record = pe_image::Nb10(1, 1, "x.pdb");
  beyond.sizeOverride = 0x100000;
  EXPECT_EQ(EntryText(beyond), kCommon + Location(0x100000, 0x1038, 0x238));
}

TEST_F(DebugDirectoryTest, DirectorySizeGivesTheEntryCount) {
  Entry a;
  a.type = 0;
  Image image;
  image.entries = {a, a};
  EXPECT_EQ(TextOf(pe_image::Build(image)),
            "* Number of entries in debug directory: 2 \n\r\n"
            "\n* Debug directory entry 1: \n\r\nType: Unknown.\n\r\n"
            "\n* Debug directory entry 2: \n\r\nType: Unknown.\n\r\n");
  image.directorySize = 27;
  EXPECT_EQ(TextOf(pe_image::Build(image)), "");
  image.directorySize = 28;
  EXPECT_EQ(TextOf(pe_image::Build(image)),
            "* Number of entries in debug directory: 1 \n\r\n"
            "\n* Debug directory entry 1: \n\r\nType: Unknown.\n\r\n");
  image.directorySize = 55;
  EXPECT_NE(TextOf(pe_image::Build(image)).find("entries in debug directory: 1 "),
            std::string::npos);
}

TEST_F(DebugDirectoryTest, SixtyFourBitImagesAndOtherMagics) {
  Entry a;
  a.type = 0;
  Image image;
  image.entries = {a};
  image.magic = 0x20B;
  EXPECT_NE(TextOf(pe_image::Build(image)), "");
  image.magic = 0x107;
  EXPECT_EQ(TextOf(pe_image::Build(image)), "");
}

TEST_F(DebugDirectoryTest, AFileCutAnywhereGivesNothingOrTheWholeDirectory) {
  Entry nb10;
  nb10.record = pe_image::Nb10(7, 1, "p.pdb");
  Image image;
  image.entries = {nb10};
  const std::vector<uint8_t> whole = pe_image::Build(image);
  const size_t directoryEnd = pe_image::kSectionFileOffset + 28;
  for (size_t length = 0; length < whole.size(); ++length) {
    // An exact-size copy, so that a read past the cut leaves the bytes.
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + length);
    const std::string text = TextOf(cut);
    if (length < directoryEnd) {
      EXPECT_EQ(text, "") << "cut at " << length;
    } else {
      EXPECT_NE(text.find("Type: 2 ( CodeView ) "), std::string::npos) << "cut at " << length;
    }
  }
}

// Each damage is refused by the check meant for it, not by a later one
// that happens to catch it too.
TEST_F(DebugDirectoryTest, EachDamageIsRefusedByItsOwnCheck) {
  Entry a;
  a.type = 0;
  Image image;
  image.entries = {a};
  const std::vector<uint8_t> file = pe_image::Build(image);
  using R = DirectoryRefusal;
  using pe_image::kOptionalHeader;
  using pe_image::kPeOffset;
  struct Case {
    const char* name;
    void (*damage)(std::vector<uint8_t>&);
    R refusal;
  } cases[] = {
      {"intact", [](std::vector<uint8_t>&) {}, R::kNone},
      {"no MZ", [](std::vector<uint8_t>& f) { f[0] = 'X'; }, R::kNoDosSignature},
      {"PE far away", [](std::vector<uint8_t>& f) { pe_image::Put32(f, 0x3C, 0xFFFFFFFE); },
       R::kNoPeSignature},
      {"no PE", [](std::vector<uint8_t>& f) { f[kPeOffset] = 'X'; }, R::kNoPeSignature},
      {"file header cut", [](std::vector<uint8_t>& f) { f.resize(kPeOffset + 4 + 19); },
       R::kFileHeaderCut},
      {"optional header too long",
       [](std::vector<uint8_t>& f) { pe_image::Put16(f, kPeOffset + 20, 0xFFFF); },
       R::kOptionalHeaderCut},
      {"magic 0x107", [](std::vector<uint8_t>& f) { pe_image::Put16(f, kOptionalHeader, 0x107); },
       R::kUnknownMagic},
      {"no address", [](std::vector<uint8_t>& f) { pe_image::Put32(f, kOptionalHeader + 0x90, 0); },
       R::kNoDirectory},
      {"no size", [](std::vector<uint8_t>& f) { pe_image::Put32(f, kOptionalHeader + 0x94, 0); },
       R::kNoDirectory},
      {"address in no section",
       [](std::vector<uint8_t>& f) { pe_image::Put32(f, kOptionalHeader + 0x90, 0x9000); },
       R::kInNoSection},
      {"27 bytes", [](std::vector<uint8_t>& f) { pe_image::Put32(f, kOptionalHeader + 0x94, 27); },
       R::kSmallerThanAnEntry},
      {"huge size",
       [](std::vector<uint8_t>& f) { pe_image::Put32(f, kOptionalHeader + 0x94, 0xFFFFFFF0); },
       R::kOutsideTheFile},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> damaged = file;
    c.damage(damaged);
    const DebugDirectory directory = ReadDebugDirectory(common::ByteView(damaged));
    EXPECT_EQ(directory.refusal, c.refusal) << c.name;
    EXPECT_EQ(directory.entries.size(), c.refusal == R::kNone ? 1u : 0u) << c.name;
  }
}

// Only as many section headers as the file header counts are searched for
// the directory's RVA, whatever follows them.
TEST_F(DebugDirectoryTest, TheSectionCountBoundsTheSearch) {
  Entry a;
  a.type = 0;
  Image image;
  image.entries = {a};
  std::vector<uint8_t> file = pe_image::Build(image);
  const uint32_t secondSection = pe_image::kOptionalHeader + 0xE0 + 40;
  pe_image::Put32(file, secondSection + 8, 0x1000);
  pe_image::Put32(file, secondSection + 12, 0x5000);
  pe_image::Put32(file, secondSection + 20, pe_image::kSectionFileOffset);
  pe_image::Put32(file, pe_image::kOptionalHeader + 0x90, 0x5000);
  EXPECT_EQ(TextOf(file), "");
  pe_image::Put16(file, pe_image::kPeOffset + 6, 2);
  EXPECT_EQ(TextOf(file), "* Number of entries in debug directory: 1 \n\r\n"
                          "\n* Debug directory entry 1: \n\r\nType: Unknown.\n\r\n");
}

TEST_F(DebugDirectoryTest, HeadersThatDoNotCheckOut) {
  Entry a;
  a.type = 0;
  Image image;
  image.entries = {a};
  std::vector<uint8_t> file = pe_image::Build(image);
  std::vector<uint8_t> noMz = file;
  noMz[0] = 'X';
  EXPECT_EQ(TextOf(noMz), "");
  std::vector<uint8_t> farPe = file;
  pe_image::Put32(farPe, 0x3C, 0xFFFFFFFE);
  EXPECT_EQ(TextOf(farPe), "");
  std::vector<uint8_t> noRva = file;
  pe_image::Put32(noRva, pe_image::kOptionalHeader + 0x90, 0);
  EXPECT_EQ(TextOf(noRva), "");
  std::vector<uint8_t> outsideSections = file;
  pe_image::Put32(outsideSections, pe_image::kOptionalHeader + 0x90, 0x9000);
  EXPECT_EQ(TextOf(outsideSections), "");
  std::vector<uint8_t> hugeSize = file;
  pe_image::Put32(hugeSize, pe_image::kOptionalHeader + 0x94, 0xFFFFFFF0);
  EXPECT_EQ(TextOf(hugeSize), "");
  std::vector<uint8_t> manySections = file;
  pe_image::Put16(manySections, pe_image::kPeOffset + 6, 0xFFFF);
  pe_image::Put32(manySections, pe_image::kOptionalHeader + 0xE0 + 12, 0x8000);  // not this one
  EXPECT_EQ(TextOf(manySections), "");
}

}  // namespace
