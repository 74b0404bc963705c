// What both builds' digests share: the hexadecimal form.
#include "triage/input/sha256.h"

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

}  // namespace triage
