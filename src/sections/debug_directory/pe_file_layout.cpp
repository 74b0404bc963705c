#include "sections/debug_directory/pe_file_layout.h"

namespace sections::debug_directory {
namespace {

constexpr uint16_t kDosSignature = 0x5A4D;     // "MZ"
constexpr uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr size_t kFileHeaderSize = 20;
constexpr uint16_t kMagicPe32 = 0x10B;
constexpr uint16_t kMagicPe32Plus = 0x20B;
constexpr size_t kDataDirectoriesPe32 = 0x60;  // in the optional header
constexpr size_t kDataDirectoriesPe32Plus = 0x70;
constexpr size_t kDataDirectorySize = 8;
constexpr size_t kSectionHeaderSize = 40;

}  // namespace

PeLayout ReadPeLayout(common::ByteView file) {
  PeLayout layout;
  const auto refused = [&layout](LayoutRefusal refusal) {
    layout.refusal = refusal;
    return layout;
  };
  if (file.ReadAt<uint16_t>(0) != kDosSignature) return refused(LayoutRefusal::kNoDosSignature);
  const std::optional<uint32_t> peOffset = file.ReadAt<uint32_t>(0x3C);
  if (!peOffset || file.ReadAt<uint32_t>(*peOffset) != kPeSignature) {
    return refused(LayoutRefusal::kNoPeSignature);
  }
  const size_t fileHeader = size_t{*peOffset} + 4;
  const std::optional<common::ByteView> header = file.Sub(fileHeader, kFileHeaderSize);
  if (!header) return refused(LayoutRefusal::kFileHeaderCut);
  const uint16_t sectionCount = *header->ReadAt<uint16_t>(2);
  const uint16_t optionalSize = *header->ReadAt<uint16_t>(16);
  const std::optional<common::ByteView> optional =
      file.Sub(fileHeader + kFileHeaderSize, optionalSize);
  if (!optional) return refused(LayoutRefusal::kOptionalHeaderCut);
  const std::optional<uint16_t> magic = optional->ReadAt<uint16_t>(0);
  if (magic != kMagicPe32 && magic != kMagicPe32Plus) return refused(LayoutRefusal::kUnknownMagic);
  layout.optionalHeader = *optional;
  layout.pe32Plus = magic == kMagicPe32Plus;
  layout.sectionTable = fileHeader + kFileHeaderSize + optionalSize;
  layout.sectionCount = sectionCount;
  return layout;
}

std::optional<DataDirectory> DataDirectoryOf(const PeLayout& layout, int index) {
  const size_t at = (layout.pe32Plus ? kDataDirectoriesPe32Plus : kDataDirectoriesPe32) +
                    static_cast<size_t>(index) * kDataDirectorySize;
  const std::optional<uint32_t> rva = layout.optionalHeader.ReadAt<uint32_t>(at);
  const std::optional<uint32_t> size = layout.optionalHeader.ReadAt<uint32_t>(at + 4);
  if (!rva || !size) return std::nullopt;
  return DataDirectory{*rva, *size};
}

std::optional<uint64_t> FileOffsetOf(common::ByteView file, const PeLayout& layout, uint32_t rva) {
  for (uint16_t i = 0; i < layout.sectionCount; ++i) {
    const std::optional<common::ByteView> section =
        file.Sub(layout.sectionTable + size_t{i} * kSectionHeaderSize, kSectionHeaderSize);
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

}  // namespace sections::debug_directory
