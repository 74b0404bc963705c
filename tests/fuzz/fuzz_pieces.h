// An input cut into pieces at a four-byte mark ("\xFE\xFE\xFE\xFE", in the
// dictionaries of the harnesses that use it), each piece copied to a buffer
// of exactly its size, so that a read past a piece is one past its heap
// block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline std::vector<std::vector<uint8_t>> Pieces(const uint8_t* data, size_t size, size_t most) {
  static const uint8_t kMark[4] = {0xFE, 0xFE, 0xFE, 0xFE};
  std::vector<std::vector<uint8_t>> pieces;
  size_t begin = 0;
  for (size_t at = 0; pieces.size() + 1 < most && at + 4 <= size; ++at) {
    if (std::memcmp(data + at, kMark, 4) != 0) continue;
    pieces.emplace_back(data + begin, data + at);
    begin = at + 4;
    at += 3;
  }
  pieces.emplace_back(data + begin, data + size);
  pieces.resize(most);
  return pieces;
}

inline std::string TextOf(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Pairs of bytes as UTF-16 little-endian characters; an odd last byte is left out.
inline std::u16string WideOf(const std::vector<uint8_t>& bytes) {
  std::u16string text;
  for (size_t at = 0; at + 2 <= bytes.size(); at += 2)
    text.push_back(static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8));
  return text;
}
