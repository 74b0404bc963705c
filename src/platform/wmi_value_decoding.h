// A property value as the Windows side reads it out of a VARIANT and its
// SAFEARRAY, in plain bytes and texts, and its turning into a WmiValue. The
// pieces come from the system, so every count and bound is checked here:
// a shape the value kinds do not cover gives kOther, an array whose pieces
// fall short gives the elements that could be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/wmi.h"

namespace platform {

// The bounds of one array dimension, as SafeArrayGetLBound/UBound give them.
struct WmiArrayBound {
  int32_t lower = 0;
  int32_t upper = -1;
};

struct WmiVariantPieces {
  uint16_t type = 0;  // the VARTYPE
  // The bytes of the scalar member of the VARIANT, in memory order.
  std::vector<uint8_t> scalar;
  // A BSTR's stored characters (all SysStringLen of them); a null BSTR is empty.
  std::u16string text;

  // For an array (type with kVariantArray): SafeArrayGetDim, the bounds of
  // each dimension read, first dimension first, and SafeArrayGetElemsize.
  uint32_t dimensions = 0;
  std::vector<WmiArrayBound> bounds;
  uint32_t elementSize = 0;
  // Whether the array's data could be accessed; then, for elements other
  // than BSTRs, their bytes, and for BSTRs each element's stored
  // characters, in storage order.
  bool dataRead = false;
  std::vector<uint8_t> data;
  std::vector<std::u16string> texts;
};

// The number of elements the array's bounds describe: 0 for no dimension
// or an empty one, nothing when the bounds read do not match the dimension
// count or the product overflows.
std::optional<uint64_t> WmiArrayElementCount(const WmiVariantPieces& pieces);

// The bytes of the array's data: the element count times the element size,
// nothing when either is unknown or the product does not fit in memory.
std::optional<size_t> WmiArrayByteCount(const WmiVariantPieces& pieces);

// The value the pieces make. Texts end at their first NUL, as the narrow
// conversion reads them; arrays are read in one dimension only.
WmiValue DecodeWmiVariant(const WmiVariantPieces& pieces);

}  // namespace platform
