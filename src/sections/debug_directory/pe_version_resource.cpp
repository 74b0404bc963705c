#include "sections/debug_directory/pe_version_resource.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "sections/debug_directory/pe_file_layout.h"

namespace sections::debug_directory {
namespace {

constexpr uint16_t kRtVersion = 16;
constexpr uint16_t kVersionInfoName = 1;
constexpr size_t kTableHeaderSize = 16;  // IMAGE_RESOURCE_DIRECTORY
constexpr size_t kEntrySize = 8;         // IMAGE_RESOURCE_DIRECTORY_ENTRY
constexpr size_t kDataEntrySize = 16;    // IMAGE_RESOURCE_DATA_ENTRY
constexpr uint32_t kHighBit = 0x80000000u;

// What an entry holds: its name (an ID unless the high bit is set) and the
// offset, from the directory's start, of a table (high bit set) or of a data
// entry.
struct Entry {
  uint32_t name = 0;
  uint32_t target = 0;
};

class Walk {
 public:
  Walk(common::ByteView file, const PeLayout& layout, uint32_t rootRva)
      : file_(file), layout_(layout), rootRva_(rootRva) {}

  ResourceRefusal refusal = ResourceRefusal::kNone;

  // The entries of the table at `offset` from the directory's start.
  std::optional<std::vector<Entry>> Table(uint32_t offset) {
    if (std::find(visited_.begin(), visited_.end(), offset) != visited_.end()) {
      return Refuse<std::vector<Entry>>(ResourceRefusal::kLoop);
    }
    visited_.push_back(offset);
    const uint64_t rva = uint64_t{rootRva_} + offset;
    const std::optional<common::ByteView> header =
        BytesAt(rva, kTableHeaderSize, ResourceRefusal::kTableCut);
    if (!header) return std::nullopt;
    const size_t count = size_t{*header->ReadAt<uint16_t>(12)} + *header->ReadAt<uint16_t>(14);
    const std::optional<common::ByteView> table =
        BytesAt(rva, kTableHeaderSize + count * kEntrySize, ResourceRefusal::kTableCut);
    if (!table) return std::nullopt;
    std::vector<Entry> entries(count);
    for (size_t i = 0; i < count; ++i) {
      const size_t at = kTableHeaderSize + i * kEntrySize;
      entries[i] = Entry{*table->ReadAt<uint32_t>(at), *table->ReadAt<uint32_t>(at + 4)};
    }
    return entries;
  }

  // The table that the entry of ID `id` in `table` points to.
  std::optional<std::vector<Entry>> Below(const std::vector<Entry>& table, uint16_t id,
                                          ResourceRefusal missing) {
    const auto found = std::find_if(table.begin(), table.end(), [id](const Entry& entry) {
      return (entry.name & kHighBit) == 0 && (entry.name & 0xFFFF) == id;
    });
    if (found == table.end()) return Refuse<std::vector<Entry>>(missing);
    if ((found->target & kHighBit) == 0) {
      return Refuse<std::vector<Entry>>(ResourceRefusal::kMisplacedEntry);
    }
    return Table(found->target & ~kHighBit);
  }

  // The bytes the data entry at `offset` from the directory's start names.
  VersionResource Data(uint32_t offset) {
    const std::optional<common::ByteView> entry =
        BytesAt(uint64_t{rootRva_} + offset, kDataEntrySize, ResourceRefusal::kDataEntryCut);
    if (!entry) return Refused(refusal);
    const uint32_t dataRva = *entry->ReadAt<uint32_t>(0);
    const uint32_t size = *entry->ReadAt<uint32_t>(4);
    const std::optional<uint64_t> at = FileOffset(dataRva);
    if (!at) return Refused(refusal);
    const std::optional<common::ByteView> bytes =
        BytesAt(dataRva, size, ResourceRefusal::kDataOutsideTheFile);
    if (!bytes) return Refused(refusal);
    VersionResource resource;
    resource.fileOffset = *at;
    resource.bytes = *bytes;
    return resource;
  }

  static VersionResource Refused(ResourceRefusal why) {
    VersionResource resource;
    resource.refusal = why;
    return resource;
  }

 private:
  template <typename T>
  std::optional<T> Refuse(ResourceRefusal why) {
    refusal = why;
    return std::nullopt;
  }

  // The file offset of `rva` through the section table.
  std::optional<uint64_t> FileOffset(uint64_t rva) {
    if (rva > UINT32_MAX) return Refuse<uint64_t>(ResourceRefusal::kInNoSection);
    const std::optional<uint64_t> offset = FileOffsetOf(file_, layout_, static_cast<uint32_t>(rva));
    if (!offset) return Refuse<uint64_t>(ResourceRefusal::kInNoSection);
    return offset;
  }

  // The `count` bytes of the file at `rva`; `cut` when they are not all in it.
  std::optional<common::ByteView> BytesAt(uint64_t rva, size_t count, ResourceRefusal cut) {
    const std::optional<uint64_t> offset = FileOffset(rva);
    if (!offset) return std::nullopt;
    std::optional<common::ByteView> bytes;
    if (*offset <= file_.size()) bytes = file_.Sub(static_cast<size_t>(*offset), count);
    if (!bytes) return Refuse<common::ByteView>(cut);
    return bytes;
  }

  common::ByteView file_;
  const PeLayout& layout_;
  uint32_t rootRva_;
  std::vector<uint32_t> visited_;  // the tables on the way
};

}  // namespace

VersionResource ReadVersionResource(common::ByteView file) {
  const PeLayout layout = ReadPeLayout(file);
  if (layout.refusal != LayoutRefusal::kNone) return Walk::Refused(ResourceRefusal::kNoPeHeaders);
  const std::optional<DataDirectory> directory = DataDirectoryOf(layout, kResourceDirectory);
  if (!directory || directory->rva == 0 || directory->size == 0) {
    return Walk::Refused(ResourceRefusal::kNoResourceDirectory);
  }
  Walk walk(file, layout, directory->rva);
  std::optional<std::vector<Entry>> types = walk.Table(0);
  if (!types) return Walk::Refused(walk.refusal);
  const std::optional<std::vector<Entry>> names =
      walk.Below(*types, kRtVersion, ResourceRefusal::kNoVersionType);
  if (!names) return Walk::Refused(walk.refusal);
  const std::optional<std::vector<Entry>> languages =
      walk.Below(*names, kVersionInfoName, ResourceRefusal::kNoVersionName);
  if (!languages) return Walk::Refused(walk.refusal);
  if (languages->empty()) return Walk::Refused(ResourceRefusal::kNoLanguage);
  const Entry& first = languages->front();
  if (first.target & kHighBit) return Walk::Refused(ResourceRefusal::kMisplacedEntry);
  return walk.Data(first.target);
}

}  // namespace sections::debug_directory
