// The bounds-checked byte reader: a view over the input's tail, read at the
// offsets and sizes its head names. Every read must give exactly the bytes
// that lie inside the view, and nothing for the rest.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/byte_view.h"
#include "fuzz_check.h"

namespace {

using common::ByteView;

// Reads the input front to back; past its end every number is 0.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint64_t Next(size_t bytes) {
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i)
      value |= static_cast<uint64_t>(at_ < size_ ? data_[at_++] : 0) << (8 * i);
    return value;
  }
  // Offsets near the view, near the end of the address range, and anywhere.
  size_t Offset() {
    const uint64_t raw = Next(8);
    const size_t small = static_cast<size_t>((raw >> 2) & 0xFF);
    switch (raw & 3) {
      case 2:
        return SIZE_MAX - small;
      case 3:
        return static_cast<size_t>(raw >> 2);
      default:
        return small;
    }
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

bool Inside(const ByteView& view, size_t offset, size_t count) {
  return offset <= view.size() && count <= view.size() - offset;
}

template <typename T>
void CheckRead(const ByteView& view, size_t offset) {
  const auto value = view.ReadAt<T>(offset);
  Check(value.has_value() == Inside(view, offset, sizeof(T)), "ReadAt bounds");
  if (!value) return;
  uint64_t expected = 0;
  for (size_t i = 0; i < sizeof(T); ++i)
    expected |= static_cast<uint64_t>(view.data()[offset + i]) << (8 * i);
  Check(static_cast<uint64_t>(static_cast<typename std::make_unsigned<T>::type>(*value)) ==
            expected,
        "ReadAt little-endian value");
}

void CheckView(const ByteView& view, Reader& ops, int depth) {
  for (int op = 0; op < 16; ++op) {
    const size_t offset = ops.Offset();
    const size_t count = ops.Offset();
    switch (ops.Next(1) % 8) {
      case 0:
        CheckRead<uint8_t>(view, offset);
        CheckRead<int16_t>(view, offset);
        break;
      case 1:
        CheckRead<uint32_t>(view, offset);
        CheckRead<int64_t>(view, offset);
        break;
      case 2: {
        Check(view.Contains(offset, count) == Inside(view, offset, count), "Contains");
        const auto sub = view.Sub(offset, count);
        Check(sub.has_value() == Inside(view, offset, count), "Sub bounds");
        if (sub) {
          Check(sub->size() == count, "Sub size");
          Check(count == 0 || std::memcmp(sub->data(), view.data() + offset, count) == 0,
                "Sub bytes");
          if (depth < 3) CheckView(*sub, ops, depth + 1);
        }
        break;
      }
      case 3: {
        const auto rest = view.From(offset);
        Check(rest.has_value() == (offset <= view.size()), "From bounds");
        if (rest) Check(rest->size() == view.size() - offset, "From size");
        break;
      }
      case 4: {
        const auto text = view.TextAt(offset);
        Check(text.has_value() == (offset <= view.size()), "TextAt bounds");
        if (!text) break;
        size_t length = 0;
        while (offset + length < view.size() && view.data()[offset + length] != 0) ++length;
        Check(*text == std::string(reinterpret_cast<const char*>(view.data()) + offset, length),
              "TextAt text");
        break;
      }
      case 5: {
        const auto text = view.WideTextAt(offset);
        Check(text.has_value() == (offset <= view.size()), "WideTextAt bounds");
        if (!text) break;
        std::u16string expected;
        for (size_t at = offset; at + 2 <= view.size(); at += 2) {
          const char16_t c = static_cast<char16_t>(view.data()[at] | view.data()[at + 1] << 8);
          if (c == 0) break;
          expected += c;
        }
        Check(*text == expected, "WideTextAt text");
        break;
      }
      default:
        return;
    }
  }
}

}  // namespace

// The first two bytes say how long the view is, taken from the input's end;
// the bytes between are the reads to make.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t wanted = data[0] | (data[1] << 8);
  const size_t viewSize = wanted < size - 2 ? wanted : size - 2;
  // A copy of exactly the view's bytes, so that a read past them is caught.
  const std::string bytes(reinterpret_cast<const char*>(data) + size - viewSize, viewSize);
  const ByteView view(bytes);
  Check(view.size() == viewSize, "size");
  Reader ops(data + 2, size - 2 - viewSize);
  CheckView(view, ops, 0);
  return 0;
}
