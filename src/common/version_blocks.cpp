#include "common/version_blocks.h"

#include <vector>

namespace common {
namespace {

constexpr size_t kHeaderSize = 6;  // wLength, wValueLength, wType
constexpr uint16_t kTextType = 1;  // a value counted in UTF-16 characters

size_t Aligned(size_t offset) { return offset + (4 - offset % 4) % 4; }

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

bool SameKey(const std::u16string& key, const std::string& name) {
  if (key.size() != name.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    if (AsciiLower(key[i]) != AsciiLower(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

// One block, at an offset of the whole resource, so that the 4-byte
// boundaries are those of the resource.
struct Block {
  std::u16string key;
  size_t valueBegin = 0;
  size_t valueSize = 0;
  size_t end = 0;  // one past the block's last byte
};

// The block at `offset`, which must end by `limit`, with a key whose NUL
// lies inside it.
std::optional<Block> BlockAt(ByteView resource, size_t offset, size_t limit) {
  const std::optional<uint16_t> length = resource.ReadAt<uint16_t>(offset);
  const std::optional<uint16_t> valueLength = resource.ReadAt<uint16_t>(offset + 2);
  const std::optional<uint16_t> type = resource.ReadAt<uint16_t>(offset + 4);
  if (!length || !valueLength || !type || *length < kHeaderSize) return std::nullopt;
  if (offset > limit || *length > limit - offset) return std::nullopt;
  const std::optional<ByteView> block = resource.Sub(offset, *length);
  if (!block) return std::nullopt;

  Block found;
  found.end = offset + *length;
  found.key = block->WideTextAt(kHeaderSize).value_or(std::u16string());
  const size_t keyEnd = kHeaderSize + (found.key.size() + 1) * 2;
  if (keyEnd > *length) return std::nullopt;
  found.valueBegin = Aligned(offset + keyEnd);
  found.valueSize = *type == kTextType ? size_t{*valueLength} * 2 : size_t{*valueLength};
  return found;
}

// The block's value, when it lies inside the block.
std::optional<ByteView> ValueOf(ByteView resource, const Block& block) {
  if (block.valueBegin > block.end || block.valueSize > block.end - block.valueBegin) {
    return std::nullopt;
  }
  return resource.Sub(block.valueBegin, block.valueSize);
}

// The child of `parent` with key `name`. Each child begins on a boundary
// after the one before it; one that does not fit its parent ends the search.
std::optional<Block> ChildOf(ByteView resource, const Block& parent, const std::string& name) {
  if (!ValueOf(resource, parent)) return std::nullopt;
  for (size_t at = Aligned(parent.valueBegin + parent.valueSize); at < parent.end;) {
    std::optional<Block> child = BlockAt(resource, at, parent.end);
    if (!child) return std::nullopt;
    if (SameKey(child->key, name)) return child;
    at = Aligned(child->end);
  }
  return std::nullopt;
}

std::vector<std::string> PathParts(const std::string& subBlock) {
  std::vector<std::string> parts;
  size_t begin = 0;
  while (begin <= subBlock.size()) {
    const size_t slash = subBlock.find('\\', begin);
    const size_t end = slash == std::string::npos ? subBlock.size() : slash;
    if (end > begin) parts.push_back(subBlock.substr(begin, end - begin));
    if (slash == std::string::npos) break;
    begin = slash + 1;
  }
  return parts;
}

}  // namespace

std::optional<ByteView> FindVersionBlock(ByteView resource, const std::string& subBlock) {
  std::optional<Block> block = BlockAt(resource, 0, resource.size());
  if (!block || !SameKey(block->key, "VS_VERSION_INFO")) return std::nullopt;
  for (const std::string& part : PathParts(subBlock)) {
    block = ChildOf(resource, *block, part);
    if (!block) return std::nullopt;
  }
  return ValueOf(resource, *block);
}

}  // namespace common
