// What both builds' digests share: the hexadecimal form and a file's digest.
#include <vector>

#include "triage/input/open_file.h"
#include "triage/input/sha256.h"
#include "triage/input/triage_error.h"

namespace triage {

std::string Sha256::HexDigest() {
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const char byte : Digest()) {
    hex += kHex[(static_cast<unsigned char>(byte) >> 4) & 0xF];
    hex += kHex[static_cast<unsigned char>(byte) & 0xF];
  }
  return hex;
}

std::string FileSha256(const std::string& path) {
  const OpenedFile file = OpenForReading(path);
  if (!file) throw TriageError(path + ": cannot open");
  Sha256 sha;
  std::vector<char> chunk(1 << 16);
  size_t got;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0)
    sha.Update(std::string_view(chunk.data(), got));
  if (std::ferror(file.get())) throw TriageError(path + ": cannot read the file");
  return sha.HexDigest();
}

}  // namespace triage
