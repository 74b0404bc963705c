// The layout of a PE file read as plain bytes (never as a loaded image):
// DOS header, PE signature, file and optional headers, the data directories
// and the section table that turns an RVA into a file offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/byte_view.h"

namespace sections::debug_directory {

// Why a file's headers were not read: the first check that failed.
enum class LayoutRefusal {
  kNone,
  kNoDosSignature,     // no "MZ" at the start
  kNoPeSignature,      // no "PE\0\0" where the DOS header points
  kFileHeaderCut,      // the file header runs past the end
  kOptionalHeaderCut,  // the optional header runs past the end
  kUnknownMagic,       // neither PE32 nor PE32+
};

struct PeLayout {
  LayoutRefusal refusal = LayoutRefusal::kNone;
  common::ByteView optionalHeader;  // of the size the file header states
  bool pe32Plus = false;
  size_t sectionTable = 0;  // file offset; the table itself is read entry by entry
  uint16_t sectionCount = 0;
};

struct DataDirectory {
  uint32_t rva = 0;
  uint32_t size = 0;
};

// Data directory numbers.
constexpr int kResourceDirectory = 2;
constexpr int kDebugDirectory = 6;

PeLayout ReadPeLayout(common::ByteView file);

// Data directory `index` of a layout that nothing refused; nothing when the
// optional header is too short to hold it.
std::optional<DataDirectory> DataDirectoryOf(const PeLayout& layout, int index);

// The file offset of `rva` by the first section whose virtual range holds
// it; nothing when no section does or the table runs past the end. The
// offset may still lie past the end of the file.
std::optional<uint64_t> FileOffsetOf(common::ByteView file, const PeLayout& layout, uint32_t rva);

}  // namespace sections::debug_directory
