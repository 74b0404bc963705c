// The report text of one debug-directory entry of a PE file: type, time
// stamp, location, and the CodeView or miscellaneous record it points to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/byte_view.h"

namespace sections::debug_directory {

constexpr size_t kDebugEntrySize = 28;

// IMAGE_DEBUG_DIRECTORY, field by field.
struct DebugDirectoryEntry {
  uint32_t characteristics = 0;
  uint32_t timeDateStamp = 0;
  uint16_t majorVersion = 0;
  uint16_t minorVersion = 0;
  uint32_t type = 0;
  uint32_t sizeOfData = 0;
  uint32_t addressOfRawData = 0;
  uint32_t pointerToRawData = 0;
};

// The entry at `offset` of `file`; nothing when its 28 bytes do not fit.
std::optional<DebugDirectoryEntry> ReadDebugEntry(common::ByteView file, size_t offset);

// The entry's text; the record it points to is read from `file` (the whole
// file as mapped) and only inside it.
std::string GetDebugEntryText(common::ByteView file, const DebugDirectoryEntry& entry);

}  // namespace sections::debug_directory
