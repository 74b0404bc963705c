// The block tree of a version resource (VS_VERSIONINFO in its 32-bit layout,
// as GetFileVersionInfoA hands it over): each block is its length, its
// value's length, its type, a NUL-terminated UTF-16 key, its value and its
// children, each part starting on a 4-byte boundary.
#pragma once

#include <optional>
#include <string>

#include "common/byte_view.h"

namespace common {

// The value of block `subBlock` as VerQueryValueA names it: "\" for the root
// block's value (the fixed file information), "\VarFileInfo\Translation" for
// the translation table; keys compare without regard to ASCII case. Nothing
// when the block is missing, when a block on the way does not lie within its
// parent, or when the root is no VS_VERSION_INFO block.
std::optional<ByteView> FindVersionBlock(ByteView resource, const std::string& subBlock);

}  // namespace common
