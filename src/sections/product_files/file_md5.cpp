#include "sections/product_files/file_md5.h"

#include <vector>

#include "platform/file_system.h"
#include "sections/product_files/md5_digest.h"

namespace sections::product_files {

std::string GetFileMD5(const std::string& path) {
  platform::Result<std::unique_ptr<platform::FileReader>> reader =
      platform::GetFileSystem().OpenForReading(path);
  if (!reader) return std::string();
  Md5Digest digest;
  std::vector<uint8_t> chunk(kDigestChunkSize);
  for (;;) {
    const platform::Result<size_t> read = (*reader)->Read(chunk.data(), chunk.size());
    // A digest of part of the file would pass for the file's own.
    if (!read) return std::string();
    if (*read == 0) break;
    digest.Update(chunk.data(), *read);
  }
  return DigestHex(digest.Finish());
}

}  // namespace sections::product_files
