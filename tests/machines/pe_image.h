// Small PE files built byte by byte: one section that holds the debug
// directory and the records its entries point to, and, when there are
// resources, a second section that holds the resource directory.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pe_image {

constexpr uint32_t kPeOffset = 0x40;
constexpr uint32_t kOptionalHeader = kPeOffset + 24;
constexpr uint32_t kSectionRva = 0x1000;
constexpr uint32_t kSectionFileOffset = 0x200;
constexpr uint32_t kResourceRva = 0x3000;

inline void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  if (b.size() < at + 2) b.resize(at + 2);
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Put16(b, at, static_cast<uint16_t>(v));
  Put16(b, at + 2, static_cast<uint16_t>(v >> 16));
}
inline void PutBytes(std::vector<uint8_t>& b, size_t at, const std::string& bytes) {
  if (b.size() < at + bytes.size()) b.resize(at + bytes.size());
  std::memcpy(b.data() + at, bytes.data(), bytes.size());
}

struct Entry {
  uint32_t type = 2;
  std::string record;  // the bytes the entry points to
  uint32_t characteristics = 0;
  uint32_t timeDateStamp = 0x5F3E2A10;
  uint16_t major = 0;
  uint16_t minor = 0;
  uint32_t sizeOverride = 0;  // SizeOfData when not 0
};

struct Image {
  uint16_t machine = 0x14C;
  uint16_t magic = 0x10B;
  std::vector<Entry> entries;
  uint32_t directorySize = 0;  // the entries' size when 0
  bool recordsAtEnd = false;   // the last record runs to the end of the file
  std::string resources;       // the resource section's bytes (Resources), none when empty
};

// Where the resource section starts in the file Build makes of `image`.
inline uint32_t ResourceFileOffset(const Image& image);

inline std::vector<uint8_t> Build(const Image& image) {
  std::vector<uint8_t> b(kSectionFileOffset, 0);
  Put16(b, 0, 0x5A4D);
  Put32(b, 0x3C, kPeOffset);
  PutBytes(b, kPeOffset, std::string("PE\0\0", 4));
  Put16(b, kPeOffset + 4, image.machine);
  const bool withResources = !image.resources.empty();
  Put16(b, kPeOffset + 6, withResources ? 2 : 1);
  const uint16_t optionalSize = image.magic == 0x20B ? 0xF0 : 0xE0;
  Put16(b, kPeOffset + 20, optionalSize);
  Put16(b, kOptionalHeader, image.magic);
  const uint32_t directoryAt = image.magic == 0x20B ? 0xA0 : 0x90;
  const uint32_t entriesSize = static_cast<uint32_t>(image.entries.size() * 28);
  Put32(b, kOptionalHeader + directoryAt, kSectionRva);
  Put32(b, kOptionalHeader + directoryAt + 4, image.directorySize ? image.directorySize : entriesSize);
  const uint32_t section = kOptionalHeader + optionalSize;
  PutBytes(b, section, ".rdata");
  Put32(b, section + 8, 0x1000);  // VirtualSize
  Put32(b, section + 12, kSectionRva);
  Put32(b, section + 16, 0x1000);
  Put32(b, section + 20, kSectionFileOffset);
  b.resize(kSectionFileOffset + entriesSize + 28, 0);
  uint32_t recordAt = kSectionFileOffset + entriesSize + 28;
  for (size_t i = 0; i < image.entries.size(); ++i) {
    const Entry& e = image.entries[i];
    const size_t at = kSectionFileOffset + i * 28;
    Put32(b, at, e.characteristics);
    Put32(b, at + 4, e.timeDateStamp);
    Put16(b, at + 8, e.major);
    Put16(b, at + 10, e.minor);
    Put32(b, at + 12, e.type);
    Put32(b, at + 16, e.sizeOverride ? e.sizeOverride : static_cast<uint32_t>(e.record.size()));
    Put32(b, at + 20, recordAt - kSectionFileOffset + kSectionRva);
    Put32(b, at + 24, e.record.empty() ? 0 : recordAt);
    PutBytes(b, recordAt, e.record);
    recordAt += static_cast<uint32_t>(e.record.size());
    if (!(image.recordsAtEnd && i + 1 == image.entries.size())) {
      recordAt = (recordAt + 3) & ~3u;
      b.resize(recordAt, 0);
    }
  }
  if (withResources) {
    const uint32_t at = (static_cast<uint32_t>(b.size()) + 15) & ~15u;
    const uint32_t resourceDirectoryAt = image.magic == 0x20B ? 0x80 : 0x70;
    Put32(b, kOptionalHeader + resourceDirectoryAt, kResourceRva);
    Put32(b, kOptionalHeader + resourceDirectoryAt + 4,
          static_cast<uint32_t>(image.resources.size()));
    PutBytes(b, section + 40, ".rsrc");
    Put32(b, section + 48, 0x1000);  // VirtualSize
    Put32(b, section + 52, kResourceRva);
    Put32(b, section + 56, static_cast<uint32_t>(image.resources.size()));
    Put32(b, section + 60, at);
    b.resize(at, 0);
    PutBytes(b, at, image.resources);
  }
  return b;
}

inline uint32_t ResourceFileOffset(const Image& image) {
  Image withoutResources = image;
  withoutResources.resources.clear();
  return (static_cast<uint32_t>(Build(withoutResources).size()) + 15) & ~15u;
}

// A resource section laid out by hand, at offsets the caller picks from the
// section's start: directory tables, data entries and the bytes they name.
struct Resources {
  std::string bytes;

  // A table of `entries` (name or ID, then the offset of a table with the
  // high bit set, or of a data entry), the first `named` of them named.
  Resources& Table(uint32_t at, const std::vector<std::pair<uint32_t, uint32_t>>& entries,
                   uint16_t named = 0) {
    std::vector<uint8_t> b(16 + entries.size() * 8, 0);
    Put16(b, 12, named);
    Put16(b, 14, static_cast<uint16_t>(entries.size() - named));
    for (size_t i = 0; i < entries.size(); ++i) {
      Put32(b, 16 + i * 8, entries[i].first);
      Put32(b, 16 + i * 8 + 4, entries[i].second);
    }
    return Put(at, std::string(b.begin(), b.end()));
  }
  // A data entry naming `size` bytes at RVA `rva`.
  Resources& DataEntry(uint32_t at, uint32_t rva, uint32_t size) {
    std::vector<uint8_t> b(16, 0);
    Put32(b, 0, rva);
    Put32(b, 4, size);
    return Put(at, std::string(b.begin(), b.end()));
  }
  Resources& Put(uint32_t at, const std::string& part) {
    if (bytes.size() < at + part.size()) bytes.resize(at + part.size(), '\0');
    bytes.replace(at, part.size(), part);
    return *this;
  }
};

constexpr uint32_t kSubtable = 0x80000000u;
constexpr uint32_t kRtVersion = 16;
// Where VersionResources puts its parts.
constexpr uint32_t kVersionNames = 0x18;      // the table of RT_VERSION's names
constexpr uint32_t kVersionLanguages = 0x30;  // the table of name 1's languages
inline uint32_t VersionDataEntry(size_t language) {
  return 0x100 + static_cast<uint32_t>(language) * 16;
}

// Type RT_VERSION, name 1, and one data entry per language in this order,
// each naming its resource's bytes.
inline Resources VersionResources(
    const std::vector<std::pair<uint16_t, std::string>>& languages) {
  Resources r;
  r.Table(0, {{kRtVersion, kSubtable | kVersionNames}});
  r.Table(kVersionNames, {{1, kSubtable | kVersionLanguages}});
  std::vector<std::pair<uint32_t, uint32_t>> entries;
  uint32_t dataAt = VersionDataEntry(languages.size());
  for (size_t i = 0; i < languages.size(); ++i) {
    entries.push_back({languages[i].first, VersionDataEntry(i)});
    r.DataEntry(VersionDataEntry(i), kResourceRva + dataAt,
                static_cast<uint32_t>(languages[i].second.size()));
    r.Put(dataAt, languages[i].second);
    dataAt = (dataAt + static_cast<uint32_t>(languages[i].second.size()) + 3) & ~3u;
  }
  r.Table(kVersionLanguages, entries);
  return r;
}

inline std::string U32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}

inline std::string Nb10(uint32_t signature, uint32_t age, const std::string& path) {
  return "NB10" + U32(0) + U32(signature) + U32(age) + path + std::string(1, '\0');
}

inline std::string Rsds(const std::string& guid16, uint32_t age, const std::string& path,
                        bool terminated = true) {
  return "RSDS" + guid16 + U32(age) + path + (terminated ? std::string(1, '\0') : std::string());
}

}  // namespace pe_image
