// Move-only owners of Windows handles; each closes in its destructor.
#pragma once

#include <windows.h>
#include <lm.h>

#include <utility>

namespace platform::win {

template <typename Traits>
class ScopedGeneric {
 public:
  using Handle = typename Traits::Handle;
  ScopedGeneric() = default;
  explicit ScopedGeneric(Handle handle) : handle_(handle) {}
  ~ScopedGeneric() { Close(); }
  ScopedGeneric(ScopedGeneric&& other) noexcept : handle_(other.Take()) {}
  ScopedGeneric& operator=(ScopedGeneric&& other) noexcept {
    if (this != &other) Set(other.Take());
    return *this;
  }
  ScopedGeneric(const ScopedGeneric&) = delete;
  ScopedGeneric& operator=(const ScopedGeneric&) = delete;

  bool IsValid() const { return Traits::IsValid(handle_); }
  Handle Get() const { return handle_; }
  // The handle, no longer owned: the caller closes it.
  [[nodiscard]] Handle Take() { return std::exchange(handle_, Traits::Invalid()); }
  void Close() { Set(Traits::Invalid()); }
  // Closes the handle held and owns `handle` instead. The caller's last
  // error stays as the failing call left it: closing must not overwrite it.
  void Set(Handle handle) {
    if (handle == handle_) return;
    const DWORD lastError = ::GetLastError();
    if (IsValid()) Traits::Close(handle_);
    handle_ = handle;
    ::SetLastError(lastError);
  }

 private:
  Handle handle_ = Traits::Invalid();
};

struct KernelHandleTraits {
  using Handle = HANDLE;
  static Handle Invalid() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(Handle h) { ::CloseHandle(h); }
};
using ScopedHandle = ScopedGeneric<KernelHandleTraits>;

struct RegKeyTraits {
  using Handle = HKEY;
  static Handle Invalid() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { ::RegCloseKey(h); }
};
using ScopedRegKey = ScopedGeneric<RegKeyTraits>;

struct LibraryTraits {
  using Handle = HMODULE;
  static Handle Invalid() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { ::FreeLibrary(h); }
};
using ScopedLibrary = ScopedGeneric<LibraryTraits>;

template <typename Interface>
struct ComTraits {
  using Handle = Interface*;
  static Handle Invalid() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { h->Release(); }
};
template <typename Interface>
using ScopedCom = ScopedGeneric<ComTraits<Interface>>;

struct GlobalMemoryTraits {
  using Handle = HGLOBAL;
  static Handle Invalid() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { ::GlobalFree(h); }
};
using ScopedGlobalMemory = ScopedGeneric<GlobalMemoryTraits>;

struct NetApiBufferTraits {
  using Handle = LPBYTE;
  static Handle Invalid() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { ::NetApiBufferFree(h); }
};
using ScopedNetApiBuffer = ScopedGeneric<NetApiBufferTraits>;

}  // namespace platform::win
