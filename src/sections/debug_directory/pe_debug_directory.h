// The debug directory of a PE file read as plain bytes (never as a loaded
// image): DOS header, PE signature, file and optional headers, data
// directory 6 and the section that holds it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/byte_view.h"
#include "sections/debug_directory/debug_entry_text.h"

namespace sections::debug_directory {

// The directory's entries; nothing when a header does not check out, the
// directory is missing or smaller than one entry, or it does not lie wholly
// inside the file.
std::optional<std::vector<DebugDirectoryEntry>> ReadDebugDirectory(common::ByteView file);

// The entry count and every entry's heading and text; empty when the
// directory cannot be read.
std::string DebugDirectoryText(common::ByteView file);

}  // namespace sections::debug_directory
