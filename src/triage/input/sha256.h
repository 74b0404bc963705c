// SHA-256: the store knows a report it holds already by the digest of its
// bytes, the fleet table counts a copy of a report once, and the page names
// its style by its digest. The system's cryptographic library computes it:
// libcrypto natively, CNG (bcrypt.dll) in the Windows console build, which
// has no libcrypto.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace triage {

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(Sha256&&) noexcept;
  Sha256& operator=(Sha256&&) noexcept;

  void Update(std::string_view bytes);
  // The 32 bytes of the digest; the object is spent after it.
  std::string Digest();
  // The same in lower-case hex.
  std::string HexDigest();

 private:
  struct State;  // the library's hashing context
  std::unique_ptr<State> state_;
};

}  // namespace triage
