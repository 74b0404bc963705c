// The MD5 message digest (RFC 1321), fed in pieces of any size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace sections::product_files {

class Md5Digest {
 public:
  using Digest = std::array<uint8_t, 16>;

  Md5Digest();
  void Update(const uint8_t* bytes, size_t size);
  // The digest of everything fed so far; the object is spent afterwards.
  Digest Finish();

 private:
  void Blocks(const uint8_t* bytes, size_t blocks);

  uint32_t state_[4];
  uint64_t length_ = 0;  // bytes fed so far
  uint8_t pending_[64];  // a block not yet complete
  size_t pendingSize_ = 0;
};

// The 16 bytes in order, each as two upper-case hexadecimal digits.
std::string DigestHex(const Md5Digest::Digest& digest);

}  // namespace sections::product_files
