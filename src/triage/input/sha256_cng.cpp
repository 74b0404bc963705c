// The Windows console build's digest: Windows' own CNG, as libcrypto is not
// there. The hash object is allocated here, as Windows 7's CNG wants.
#include "triage/input/sha256.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace triage {
namespace {

void Check(NTSTATUS status) {
  if (!BCRYPT_SUCCESS(status))
    throw std::runtime_error("CNG could not compute a SHA-256 digest");
}

struct ProviderClose {
  void operator()(void* provider) const { BCryptCloseAlgorithmProvider(provider, 0); }
};
struct HashDestroy {
  void operator()(void* hash) const { BCryptDestroyHash(hash); }
};

}  // namespace

struct Sha256::State {
  std::unique_ptr<void, ProviderClose> provider;
  std::vector<UCHAR> object;  // the hash's state, which the hash handle uses
  std::unique_ptr<void, HashDestroy> hash;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  BCRYPT_ALG_HANDLE provider = nullptr;
  Check(BCryptOpenAlgorithmProvider(&provider, BCRYPT_SHA256_ALGORITHM, nullptr, 0));
  state_->provider.reset(provider);
  DWORD objectLength = 0;
  ULONG got = 0;
  Check(BCryptGetProperty(provider, BCRYPT_OBJECT_LENGTH, reinterpret_cast<PUCHAR>(&objectLength),
                          sizeof objectLength, &got, 0));
  state_->object.resize(objectLength);
  BCRYPT_HASH_HANDLE hash = nullptr;
  Check(BCryptCreateHash(provider, &hash, state_->object.data(), objectLength, nullptr, 0, 0));
  state_->hash.reset(hash);
}

Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::Update(std::string_view bytes) {
  // CNG takes a ULONG count: a larger piece goes in parts.
  while (!bytes.empty()) {
    const size_t part = std::min<size_t>(bytes.size(), std::numeric_limits<ULONG>::max());
    Check(BCryptHashData(state_->hash.get(),
                         reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                         static_cast<ULONG>(part), 0));
    bytes.remove_prefix(part);
  }
}

std::string Sha256::Digest() {
  std::string digest(32, '\0');
  Check(BCryptFinishHash(state_->hash.get(), reinterpret_cast<PUCHAR>(&digest[0]),
                         static_cast<ULONG>(digest.size()), 0));
  return digest;
}

}  // namespace triage
