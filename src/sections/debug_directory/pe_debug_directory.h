// The debug directory of a PE file read as plain bytes (never as a loaded
// image): DOS header, PE signature, file and optional headers, data
// directory 6 and the section that holds it.
#pragma once

#include <string>
#include <vector>

#include "common/byte_view.h"
#include "sections/debug_directory/debug_entry_text.h"

namespace sections::debug_directory {

// Why a file's debug directory was not read: the first check that failed.
enum class DirectoryRefusal {
  kNone,
  kNoDosSignature,       // no "MZ" at the start
  kNoPeSignature,        // no "PE\0\0" where the DOS header points
  kFileHeaderCut,        // the file header runs past the end
  kOptionalHeaderCut,    // the optional header runs past the end
  kUnknownMagic,         // neither PE32 nor PE32+
  kNoDirectory,          // data directory 6 is empty or cannot be read
  kInNoSection,          // no section holds the directory's address
  kSmallerThanAnEntry,   // the directory's size holds no whole entry
  kOutsideTheFile,       // the entries do not lie wholly inside the file
};

struct DebugDirectory {
  DirectoryRefusal refusal = DirectoryRefusal::kNone;
  std::vector<DebugDirectoryEntry> entries;  // when nothing refused the file
};

// The directory's entries, or the check that refused the file.
DebugDirectory ReadDebugDirectory(common::ByteView file);

// The entry count and every entry's heading and text; empty when the
// directory cannot be read.
std::string DebugDirectoryText(common::ByteView file);

}  // namespace sections::debug_directory
