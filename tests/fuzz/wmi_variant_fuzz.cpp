// VARIANT pieces of any type and array shape, as the Windows side hands them
// over, turned into property values. The input: the VARTYPE (two bytes), the
// dimension count, the number of bounds read and a flags byte (one byte
// each), the element size (four bytes), the length of the scalar (one byte,
// at most eight) and the scalar's eight bytes, the bounds (lower and upper,
// four bytes each), then the payload: the array's data bytes, and as UTF-16
// the text and the text elements, split at U+FFFF.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/wmi_value_decoding.h"

namespace {

using platform::WmiArrayBound;
using platform::WmiKind;
using platform::WmiValue;
using platform::WmiVariantPieces;

constexpr size_t kHead = 2 + 1 + 1 + 1 + 4 + 1 + 8;
constexpr size_t kMostBounds = 8;

uint32_t Little(const uint8_t* bytes, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  return value;
}

bool IsPrefix(const std::u16string& part, const std::u16string& whole) {
  return whole.compare(0, part.size(), part) == 0;
}

void CheckArray(const WmiVariantPieces& pieces, const WmiValue& value) {
  const std::optional<uint64_t> count = platform::WmiArrayElementCount(pieces);
  const bool linear = pieces.dimensions == 1 && pieces.bounds.size() == 1 && count;
  if (value.kind == WmiKind::kTextArray) {
    Check(linear, "a text array has one dimension");
    Check(value.texts.size() <= pieces.texts.size() && value.texts.size() <= *count,
          "no more texts than were read and the bounds hold");
    for (size_t i = 0; i < value.texts.size(); ++i)
      Check(value.texts[i].find(u'\0') == std::u16string::npos &&
                IsPrefix(value.texts[i], pieces.texts[i]),
            "each text is its element up to a NUL");
  } else if (value.kind == WmiKind::kByteArray) {
    Check(linear && pieces.elementSize == 1, "a byte array has one dimension of bytes");
    Check(value.bytes.size() <= pieces.data.size() && value.bytes.size() <= *count,
          "no more bytes than were read and the bounds hold");
    Check(std::equal(value.bytes.begin(), value.bytes.end(), pieces.data.begin()),
          "the bytes are the data's first");
    if (pieces.dataRead)
      Check(value.bytes.size() == std::min<uint64_t>(*count, pieces.data.size()),
            "every byte there is read");
  } else {
    Check(value.kind == WmiKind::kOther, "an array is texts, bytes or other");
  }
  const std::optional<size_t> bytes = platform::WmiArrayByteCount(pieces);
  if (bytes) {
    Check(count.has_value(), "a byte count needs an element count");
    Check(pieces.elementSize == 0 ? *bytes == 0
                                  : *bytes % pieces.elementSize == 0 &&
                                        *bytes / pieces.elementSize == *count,
          "the byte count is elements times their size");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHead) return 0;
  WmiVariantPieces pieces;
  pieces.type = static_cast<uint16_t>(Little(data, 2));
  pieces.dimensions = data[2];
  const size_t boundCount = data[3] % (kMostBounds + 1);
  const uint8_t flags = data[4];
  pieces.dataRead = (flags & 1) != 0;
  pieces.elementSize = Little(data + 5, 4);
  const size_t scalarLength = data[9] % 9;
  pieces.scalar.assign(data + 10, data + 10 + scalarLength);
  size_t at = kHead;
  for (size_t i = 0; i < boundCount && at + 8 <= size; ++i, at += 8)
    pieces.bounds.push_back(WmiArrayBound{static_cast<int32_t>(Little(data + at, 4)),
                                          static_cast<int32_t>(Little(data + at + 4, 4))});
  pieces.data.assign(data + at, data + size);
  pieces.texts.emplace_back();
  for (; at + 1 < size; at += 2) {
    const auto c = static_cast<char16_t>(data[at] | data[at + 1] << 8);
    if (c == u'\uFFFF') {
      pieces.texts.emplace_back();
      continue;
    }
    pieces.text += c;
    pieces.texts.back() += c;
  }

  const WmiValue value = platform::DecodeWmiVariant(pieces);
  if (pieces.type & 0x2000) {
    CheckArray(pieces, value);
    return 0;
  }
  switch (value.kind) {
    case WmiKind::kText:
      Check(pieces.type == 8, "text from a BSTR");
      Check(value.text.find(u'\0') == std::u16string::npos && IsPrefix(value.text, pieces.text),
            "the text up to its first NUL");
      break;
    case WmiKind::kInt16:
    case WmiKind::kBoolean:
      Check(scalarLength >= 2 && value.integer == static_cast<int16_t>(Little(data + 10, 2)),
            "a 16-bit value");
      break;
    case WmiKind::kUInt8:
      Check(scalarLength >= 1 && value.integer == data[10], "a byte");
      break;
    case WmiKind::kInt32:
      Check(scalarLength >= 4 && value.integer == static_cast<int32_t>(Little(data + 10, 4)),
            "a 32-bit value");
      break;
    case WmiKind::kUInt:
      Check(scalarLength >= 4 && value.integer == Little(data + 10, 4), "an unsigned value");
      break;
    case WmiKind::kInt64:
      Check(scalarLength == 8 &&
                static_cast<uint64_t>(value.integer) ==
                    (Little(data + 10, 4) | uint64_t{Little(data + 14, 4)} << 32),
            "a 64-bit value");
      break;
    case WmiKind::kReal32:
    case WmiKind::kReal64:
      Check(scalarLength >= (value.kind == WmiKind::kReal32 ? 4u : 8u), "a real");
      break;
    case WmiKind::kEmpty:
    case WmiKind::kNull:
    case WmiKind::kOther:
      break;
    default:
      Check(false, "a scalar is no array");
  }
  if (value.kind != WmiKind::kOther)
    Check(static_cast<uint16_t>(value.kind) == pieces.type, "the kind is the type");
  return 0;
}
