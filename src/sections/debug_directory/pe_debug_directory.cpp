#include "sections/debug_directory/pe_debug_directory.h"

#include <cstdio>

namespace sections::debug_directory {
namespace {

constexpr uint16_t kDosSignature = 0x5A4D;     // "MZ"
constexpr uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr size_t kFileHeaderSize = 20;
constexpr uint16_t kMagicPe32 = 0x10B;
constexpr uint16_t kMagicPe32Plus = 0x20B;
constexpr size_t kDebugDirectoryPe32 = 0x90;  // data directory 6 in the optional header
constexpr size_t kDebugDirectoryPe32Plus = 0xA0;
constexpr size_t kSectionHeaderSize = 40;

// The file offset of `rva` by the first section whose virtual range holds it.
std::optional<uint64_t> FileOffsetOf(common::ByteView file, size_t sectionTable,
                                     uint16_t sectionCount, uint32_t rva) {
  for (uint16_t i = 0; i < sectionCount; ++i) {
    const std::optional<common::ByteView> section =
        file.Sub(sectionTable + size_t{i} * kSectionHeaderSize, kSectionHeaderSize);
    if (!section) return std::nullopt;
    const uint32_t virtualSize = *section->ReadAt<uint32_t>(8);
    const uint32_t virtualAddress = *section->ReadAt<uint32_t>(12);
    const uint32_t pointerToRawData = *section->ReadAt<uint32_t>(20);
    if (rva >= virtualAddress && uint64_t{rva} < uint64_t{virtualAddress} + virtualSize) {
      return uint64_t{rva} - virtualAddress + pointerToRawData;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<DebugDirectoryEntry>> ReadDebugDirectory(common::ByteView file) {
  if (file.ReadAt<uint16_t>(0) != kDosSignature) return std::nullopt;
  const std::optional<uint32_t> peOffset = file.ReadAt<uint32_t>(0x3C);
  if (!peOffset || file.ReadAt<uint32_t>(*peOffset) != kPeSignature) return std::nullopt;
  const size_t fileHeader = size_t{*peOffset} + 4;
  const std::optional<common::ByteView> header = file.Sub(fileHeader, kFileHeaderSize);
  if (!header) return std::nullopt;
  const uint16_t sectionCount = *header->ReadAt<uint16_t>(2);
  const uint16_t optionalSize = *header->ReadAt<uint16_t>(16);
  const std::optional<common::ByteView> optional =
      file.Sub(fileHeader + kFileHeaderSize, optionalSize);
  if (!optional) return std::nullopt;
  const std::optional<uint16_t> magic = optional->ReadAt<uint16_t>(0);
  size_t directoryAt = 0;
  if (magic == kMagicPe32) {
    directoryAt = kDebugDirectoryPe32;
  } else if (magic == kMagicPe32Plus) {
    directoryAt = kDebugDirectoryPe32Plus;
  } else {
    return std::nullopt;
  }
  const std::optional<uint32_t> rva = optional->ReadAt<uint32_t>(directoryAt);
  const std::optional<uint32_t> size = optional->ReadAt<uint32_t>(directoryAt + 4);
  if (!rva || !size || *rva == 0 || *size == 0) return std::nullopt;
  const size_t sectionTable = fileHeader + kFileHeaderSize + optionalSize;
  const std::optional<uint64_t> offset = FileOffsetOf(file, sectionTable, sectionCount, *rva);
  if (!offset || *size < kDebugEntrySize) return std::nullopt;
  const size_t count = *size / kDebugEntrySize;
  if (*offset > file.size() || !file.Contains(static_cast<size_t>(*offset), count * kDebugEntrySize)) {
    return std::nullopt;
  }
  std::vector<DebugDirectoryEntry> entries;
  entries.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    entries.push_back(*ReadDebugEntry(file, static_cast<size_t>(*offset) + i * kDebugEntrySize));
  }
  return entries;
}

std::string DebugDirectoryText(common::ByteView file) {
  const std::optional<std::vector<DebugDirectoryEntry>> entries = ReadDebugDirectory(file);
  if (!entries) return std::string();
  char line[96];
  std::snprintf(line, sizeof line, "* Number of entries in debug directory: %d \n",
                static_cast<int>(entries->size()));
  std::string text = line;
  text += "\r\n";
  int number = 0;
  for (const DebugDirectoryEntry& entry : *entries) {
    std::snprintf(line, sizeof line, "\n* Debug directory entry %d: \n", ++number);
    text += line;
    text += "\r\n";
    text += GetDebugEntryText(file, entry);
  }
  return text;
}

}  // namespace sections::debug_directory
