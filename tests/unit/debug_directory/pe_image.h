// Small PE files built byte by byte: one section that holds the debug
// directory and the records its entries point to.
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
};

inline std::vector<uint8_t> Build(const Image& image) {
  std::vector<uint8_t> b(kSectionFileOffset, 0);
  Put16(b, 0, 0x5A4D);
  Put32(b, 0x3C, kPeOffset);
  PutBytes(b, kPeOffset, std::string("PE\0\0", 4));
  Put16(b, kPeOffset + 4, image.machine);
  Put16(b, kPeOffset + 6, 1);  // one section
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
  return b;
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
