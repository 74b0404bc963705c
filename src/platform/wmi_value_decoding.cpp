#include "platform/wmi_value_decoding.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

namespace platform {
namespace {

constexpr uint16_t Code(WmiKind kind) { return static_cast<uint16_t>(kind); }

// The scalar's first `width` bytes as a little-endian number; nothing when
// the VARIANT handed over fewer.
std::optional<uint64_t> Scalar(const WmiVariantPieces& pieces, size_t width) {
  if (pieces.scalar.size() < width) return std::nullopt;
  uint64_t value = 0;
  for (size_t i = 0; i < width; ++i) value |= static_cast<uint64_t>(pieces.scalar[i]) << (8 * i);
  return value;
}

std::u16string UpToNul(const std::u16string& text) {
  return text.substr(0, text.find(u'\0'));
}

WmiValue OfScalar(const WmiVariantPieces& pieces, WmiKind kind, size_t width) {
  const std::optional<uint64_t> raw = Scalar(pieces, width);
  if (!raw) return WmiValue::Of(WmiKind::kOther);
  switch (kind) {
    case WmiKind::kInt16:
    case WmiKind::kBoolean:
      return WmiValue::Integer(kind, static_cast<int16_t>(static_cast<uint16_t>(*raw)));
    case WmiKind::kInt32:
      return WmiValue::Int32(static_cast<int32_t>(static_cast<uint32_t>(*raw)));
    case WmiKind::kUInt8:
      return WmiValue::UInt8(static_cast<uint8_t>(*raw));
    case WmiKind::kInt64:
      return WmiValue::Int64(static_cast<int64_t>(*raw));
    case WmiKind::kUInt:
      return WmiValue::UInt(static_cast<uint32_t>(*raw));
    case WmiKind::kReal32: {
      const auto bits = static_cast<uint32_t>(*raw);
      float real = 0.0f;
      std::memcpy(&real, &bits, sizeof real);
      return WmiValue::Real(kind, real);
    }
    case WmiKind::kReal64: {
      const uint64_t bits = *raw;
      double real = 0.0;
      std::memcpy(&real, &bits, sizeof real);
      return WmiValue::Real(kind, real);
    }
    default:
      return WmiValue::Of(WmiKind::kOther);
  }
}

// The element count of a one-dimensional array; nothing for any other shape.
std::optional<uint64_t> LinearCount(const WmiVariantPieces& pieces) {
  if (pieces.dimensions != 1 || pieces.bounds.size() != 1) return std::nullopt;
  return WmiArrayElementCount(pieces);
}

WmiValue TextArray(const WmiVariantPieces& pieces) {
  const std::optional<uint64_t> count = LinearCount(pieces);
  if (!count) return WmiValue::Of(WmiKind::kOther);
  WmiValue value = WmiValue::Of(WmiKind::kTextArray);
  if (!pieces.dataRead) return value;
  const size_t read =
      static_cast<size_t>(std::min<uint64_t>(*count, pieces.texts.size()));
  value.texts.reserve(read);
  for (size_t i = 0; i < read; ++i) value.texts.push_back(UpToNul(pieces.texts[i]));
  return value;
}

WmiValue ByteArray(const WmiVariantPieces& pieces) {
  const std::optional<uint64_t> count = LinearCount(pieces);
  if (!count || pieces.elementSize != 1) return WmiValue::Of(WmiKind::kOther);
  WmiValue value = WmiValue::Of(WmiKind::kByteArray);
  if (*count == 0) return value;
  if (!pieces.dataRead) return WmiValue::Of(WmiKind::kOther);
  const size_t read = static_cast<size_t>(std::min<uint64_t>(*count, pieces.data.size()));
  value.bytes.assign(pieces.data.begin(), pieces.data.begin() + static_cast<ptrdiff_t>(read));
  return value;
}

}  // namespace

std::optional<uint64_t> WmiArrayElementCount(const WmiVariantPieces& pieces) {
  if (pieces.bounds.size() != pieces.dimensions) return std::nullopt;
  if (pieces.dimensions == 0) return 0;
  uint64_t count = 1;
  for (const WmiArrayBound& bound : pieces.bounds) {
    const int64_t length = static_cast<int64_t>(bound.upper) - bound.lower + 1;
    if (length <= 0) return 0;
    const auto n = static_cast<uint64_t>(length);
    if (count > std::numeric_limits<uint64_t>::max() / n) return std::nullopt;
    count *= n;
  }
  return count;
}

std::optional<size_t> WmiArrayByteCount(const WmiVariantPieces& pieces) {
  const std::optional<uint64_t> count = WmiArrayElementCount(pieces);
  if (!count) return std::nullopt;
  if (pieces.elementSize != 0 &&
      *count > std::numeric_limits<size_t>::max() / pieces.elementSize)
    return std::nullopt;
  return static_cast<size_t>(*count * pieces.elementSize);
}

WmiValue DecodeWmiVariant(const WmiVariantPieces& pieces) {
  switch (pieces.type) {
    case Code(WmiKind::kEmpty):
      return WmiValue::Of(WmiKind::kEmpty);
    case Code(WmiKind::kNull):
      return WmiValue::Of(WmiKind::kNull);
    case Code(WmiKind::kInt16):
      return OfScalar(pieces, WmiKind::kInt16, 2);
    case Code(WmiKind::kInt32):
      return OfScalar(pieces, WmiKind::kInt32, 4);
    case Code(WmiKind::kReal32):
      return OfScalar(pieces, WmiKind::kReal32, 4);
    case Code(WmiKind::kReal64):
      return OfScalar(pieces, WmiKind::kReal64, 8);
    case Code(WmiKind::kText):
      return WmiValue::Text(UpToNul(pieces.text));
    case Code(WmiKind::kBoolean):
      return OfScalar(pieces, WmiKind::kBoolean, 2);
    case Code(WmiKind::kUInt8):
      return OfScalar(pieces, WmiKind::kUInt8, 1);
    case Code(WmiKind::kInt64):
      return OfScalar(pieces, WmiKind::kInt64, 8);
    case Code(WmiKind::kUInt):
      return OfScalar(pieces, WmiKind::kUInt, 4);
    case Code(WmiKind::kTextArray):
      return TextArray(pieces);
    case Code(WmiKind::kByteArray):
      return ByteArray(pieces);
    default:
      return WmiValue::Of(WmiKind::kOther);
  }
}

}  // namespace platform
