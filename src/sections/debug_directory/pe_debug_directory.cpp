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

DebugDirectory ReadDebugDirectory(common::ByteView file) {
  const auto refused = [](DirectoryRefusal refusal) {
    DebugDirectory directory;
    directory.refusal = refusal;
    return directory;
  };
  if (file.ReadAt<uint16_t>(0) != kDosSignature) return refused(DirectoryRefusal::kNoDosSignature);
  const std::optional<uint32_t> peOffset = file.ReadAt<uint32_t>(0x3C);
  if (!peOffset || file.ReadAt<uint32_t>(*peOffset) != kPeSignature) {
    return refused(DirectoryRefusal::kNoPeSignature);
  }
  const size_t fileHeader = size_t{*peOffset} + 4;
  const std::optional<common::ByteView> header = file.Sub(fileHeader, kFileHeaderSize);
  if (!header) return refused(DirectoryRefusal::kFileHeaderCut);
  const uint16_t sectionCount = *header->ReadAt<uint16_t>(2);
  const uint16_t optionalSize = *header->ReadAt<uint16_t>(16);
  const std::optional<common::ByteView> optional =
      file.Sub(fileHeader + kFileHeaderSize, optionalSize);
  if (!optional) return refused(DirectoryRefusal::kOptionalHeaderCut);
  const std::optional<uint16_t> magic = optional->ReadAt<uint16_t>(0);
  size_t directoryAt = 0;
  if (magic == kMagicPe32) {
    directoryAt = kDebugDirectoryPe32;
  } else if (magic == kMagicPe32Plus) {
    directoryAt = kDebugDirectoryPe32Plus;
  } else {
    return refused(DirectoryRefusal::kUnknownMagic);
  }
  const std::optional<uint32_t> rva = optional->ReadAt<uint32_t>(directoryAt);
  const std::optional<uint32_t> size = optional->ReadAt<uint32_t>(directoryAt + 4);
  if (!rva || !size || *rva == 0 || *size == 0) return refused(DirectoryRefusal::kNoDirectory);
  const size_t sectionTable = fileHeader + kFileHeaderSize + optionalSize;
  const std::optional<uint64_t> offset = FileOffsetOf(file, sectionTable, sectionCount, *rva);
  if (!offset) return refused(DirectoryRefusal::kInNoSection);
  if (*size < kDebugEntrySize) return refused(DirectoryRefusal::kSmallerThanAnEntry);
  const size_t count = *size / kDebugEntrySize;
  if (*offset > file.size() || !file.Contains(static_cast<size_t>(*offset), count * kDebugEntrySize)) {
    return refused(DirectoryRefusal::kOutsideTheFile);
  }
  DebugDirectory directory;
  directory.entries.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    directory.entries.push_back(
        *ReadDebugEntry(file, static_cast<size_t>(*offset) + i * kDebugEntrySize));
  }
  return directory;
}

std::string DebugDirectoryText(common::ByteView file) {
  const DebugDirectory directory = ReadDebugDirectory(file);
  if (directory.refusal != DirectoryRefusal::kNone) return std::string();
  char line[96];
  std::snprintf(line, sizeof line, "* Number of entries in debug directory: %d \n",
                static_cast<int>(directory.entries.size()));
  std::string text = line;
  text += "\r\n";
  int number = 0;
  for (const DebugDirectoryEntry& entry : directory.entries) {
    std::snprintf(line, sizeof line, "\n* Debug directory entry %d: \n", ++number);
    text += line;
    text += "\r\n";
    text += GetDebugEntryText(file, entry);
  }
  return text;
}

}  // namespace sections::debug_directory
