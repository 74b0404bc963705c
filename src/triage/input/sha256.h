// SHA-256: the store knows a report it holds already by the digest of its
// bytes; the page names its style by its digest.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace triage {

class Sha256 {
 public:
  Sha256();
  void Update(std::string_view bytes);
  // The 32 bytes of the digest; the object is spent after it.
  std::string Digest();
  // The same in lower-case hex.
  std::string HexDigest();

 private:
  void Block(const unsigned char* block);

  std::array<uint32_t, 8> state_;
  std::array<unsigned char, 64> buffer_{};
  size_t buffered_ = 0;
  uint64_t length_ = 0;
};

// The digest of a file's bytes; throws TriageError when it cannot be read.
std::string FileSha256(const std::string& path);

}  // namespace triage
