#include "platform/win/wmi_variant_pieces_win.h"

#include <oleauto.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/win/scoped_com.h"

namespace platform::win {
namespace {

// A BSTR's stored characters; a null BSTR is empty text.
std::u16string StoredText(BSTR text) {
  if (!text) return std::u16string();
  return std::u16string(reinterpret_cast<const char16_t*>(text), ::SysStringLen(text));
}

// The array's shape and, where the data can be accessed, its elements: the
// bytes of plain elements, the stored characters of BSTR elements. How much
// to read follows from the shape the array reports of itself.
void ReadArray(SAFEARRAY* array, VARTYPE elementType, WmiVariantPieces& pieces) {
  if (!array) return;
  pieces.dimensions = ::SafeArrayGetDim(array);
  for (UINT dimension = 1; dimension <= pieces.dimensions; ++dimension) {
    LONG lower = 0;
    LONG upper = 0;
    if (FAILED(::SafeArrayGetLBound(array, dimension, &lower)) ||
        FAILED(::SafeArrayGetUBound(array, dimension, &upper)))
      break;
    pieces.bounds.push_back(
        WmiArrayBound{static_cast<int32_t>(lower), static_cast<int32_t>(upper)});
  }
  pieces.elementSize = ::SafeArrayGetElemsize(array);
  const std::optional<size_t> size = WmiArrayByteCount(pieces);
  // An empty array has no data to access.
  if (!size || *size == 0) return;
  const ScopedArrayData access(array);
  if (!access.Data()) return;
  pieces.dataRead = true;
  const auto* data = static_cast<const uint8_t*>(access.Data());
  if (elementType != VT_BSTR) {
    pieces.data.assign(data, data + *size);
    return;
  }
  if (pieces.elementSize != sizeof(BSTR)) return;
  const auto* elements = reinterpret_cast<const BSTR*>(data);
  for (size_t i = 0; i < *size / sizeof(BSTR); ++i)
    pieces.texts.push_back(StoredText(elements[i]));
}

}  // namespace

WmiVariantPieces PiecesOf(const VARIANT& v) {
  WmiVariantPieces pieces;
  pieces.type = v.vt;
  const auto* scalar = reinterpret_cast<const uint8_t*>(&v.llVal);
  pieces.scalar.assign(scalar, scalar + sizeof v.llVal);
  if (v.vt == VT_BSTR) pieces.text = StoredText(v.bstrVal);
  if ((v.vt & VT_ARRAY) && !(v.vt & VT_BYREF))
    ReadArray(v.parray, static_cast<VARTYPE>(v.vt & VT_TYPEMASK), pieces);
  return pieces;
}

}  // namespace platform::win
