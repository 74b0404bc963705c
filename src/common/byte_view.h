// Bounds-checked reading of bytes the program does not control: files,
// registry values, event-log buffers, device replies. Every read names its
// offset and size and gives nothing when they fall outside the bytes; no
// offset arithmetic can overflow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace common {

class ByteView {
 public:
  ByteView() = default;
  ByteView(const uint8_t* data, size_t size) : data_(size ? data : nullptr), size_(data ? size : 0) {}
  explicit ByteView(const std::vector<uint8_t>& bytes) : ByteView(bytes.data(), bytes.size()) {}
  explicit ByteView(const std::string& bytes)
      : ByteView(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) {}
  // A view of a temporary would outlive its bytes.
  explicit ByteView(std::vector<uint8_t>&&) = delete;
  explicit ByteView(std::string&&) = delete;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const uint8_t* data() const { return data_; }

  // Whether `count` bytes from `offset` lie inside the view.
  bool Contains(size_t offset, size_t count) const {
    return offset <= size_ && count <= size_ - offset;
  }

  // A little-endian integer at `offset`; nothing when it does not fit.
  template <typename T>
  std::optional<T> ReadAt(size_t offset) const {
    static_assert(std::is_integral<T>::value, "integers only: read structures field by field");
    if (!Contains(offset, sizeof(T))) return std::nullopt;
    using Unsigned = typename std::make_unsigned<T>::type;
    Unsigned value = 0;
    for (size_t i = sizeof(T); i-- > 0;) {
      value = static_cast<Unsigned>((static_cast<uint64_t>(value) << 8) | data_[offset + i]);
    }
    return static_cast<T>(value);
  }

  // The `count` bytes from `offset`; nothing when they do not all fit.
  std::optional<ByteView> Sub(size_t offset, size_t count) const {
    if (!Contains(offset, count)) return std::nullopt;
    return ByteView(data_ + offset, count);
  }
  // Everything from `offset` to the end; nothing when `offset` is past it.
  std::optional<ByteView> From(size_t offset) const {
    if (offset > size_) return std::nullopt;
    return ByteView(data_ + offset, size_ - offset);
  }

  // Narrow characters from `offset` up to the first NUL, or to the end of the
  // view when there is none; nothing when `offset` is past the end.
  std::optional<std::string> TextAt(size_t offset) const {
    if (offset > size_) return std::nullopt;
    const auto* begin = reinterpret_cast<const char*>(data_ + offset);
    const size_t room = size_ - offset;
    const void* nul = room ? std::memchr(begin, 0, room) : nullptr;
    const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - begin) : room;
    return std::string(begin, length);
  }

  // UTF-16 little-endian characters from `offset` up to the first NUL
  // character, or to the last whole character of the view; nothing when
  // `offset` is past the end.
  std::optional<std::u16string> WideTextAt(size_t offset) const {
    if (offset > size_) return std::nullopt;
    std::u16string text;
    for (size_t at = offset; Contains(at, 2); at += 2) {
      const char16_t c = static_cast<char16_t>(data_[at] | (data_[at + 1] << 8));
      if (c == 0) break;
      text.push_back(c);
    }
    return text;
  }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace common
