// The MD5 digest of a file's bytes.
#pragma once

#include <cstddef>
#include <string>

namespace sections::product_files {

// Files are read in pieces of this size, never whole.
constexpr size_t kDigestChunkSize = 0x4000;

// 32 upper-case hexadecimal digits; empty when the file cannot be opened or
// read to its end.
std::string GetFileMD5(const std::string& path);

}  // namespace sections::product_files
