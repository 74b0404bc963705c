// Owners of BSTRs, VARIANTs and safe-array data beside the COM pointers of
// scoped_handle.h; each releases in its destructor.
#pragma once

#include <windows.h>
#include <oleauto.h>
#include <unknwn.h>

#include "platform/win/scoped_handle.h"

namespace platform::win {

struct BstrTraits {
  using Handle = BSTR;
  static Handle Invalid() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { ::SysFreeString(h); }
};
using ScopedBstr = ScopedGeneric<BstrTraits>;

class ScopedVariant {
 public:
  ScopedVariant() { ::VariantInit(&value); }
  ~ScopedVariant() { ::VariantClear(&value); }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;

  VARIANT value;
};

// SafeArrayAccessData for as long as the owner lives. The lock is undone
// whenever it was taken, even where the data pointer came back null.
class ScopedArrayData {
 public:
  explicit ScopedArrayData(SAFEARRAY* array)
      : array_(array), locked_(SUCCEEDED(::SafeArrayAccessData(array_, &data_))) {
    if (!locked_) data_ = nullptr;
  }
  ~ScopedArrayData() {
    if (locked_) ::SafeArrayUnaccessData(array_);
  }
  ScopedArrayData(const ScopedArrayData&) = delete;
  ScopedArrayData& operator=(const ScopedArrayData&) = delete;

  const void* Data() const { return data_; }

 private:
  SAFEARRAY* array_;
  void* data_ = nullptr;
  bool locked_;
};

}  // namespace platform::win
