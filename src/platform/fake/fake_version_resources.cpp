#include "platform/fake/fake_version_resources.h"

#include <memory>
#include <utility>

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {

void PutWord(std::vector<uint8_t>& bytes, uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(word >> shift));
}

void PutShort(std::vector<uint8_t>& bytes, size_t at, size_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Align(std::vector<uint8_t>& bytes) {
  while (bytes.size() % 4) bytes.push_back(0);
}

struct Node {
  std::string key;
  std::vector<uint8_t> value;
  std::vector<std::unique_ptr<Node>> children;

  Node& Child(const std::string& name) {
    for (auto& child : children) {
      if (LowerCase(child->key) == LowerCase(name)) return *child;
    }
    children.push_back(std::make_unique<Node>());
    children.back()->key = name;
    return *children.back();
  }
};

// Appends `node` at a 4-byte boundary of `bytes`. Below StringFileInfo,
// blocks are text, as Windows writes them: wType 1 and the value's length in
// UTF-16 characters; elsewhere binary, with the length in bytes.
void Encode(const Node& node, std::vector<uint8_t>& bytes, bool text = false) {
  Align(bytes);
  const size_t begin = bytes.size();
  bytes.resize(begin + 6);
  PutShort(bytes, begin + 2, text ? (node.value.size() + 1) / 2 : node.value.size());
  PutShort(bytes, begin + 4, text ? 1 : 0);
  for (char c : node.key) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(0);
  }
  bytes.push_back(0);
  bytes.push_back(0);
  Align(bytes);
  bytes.insert(bytes.end(), node.value.begin(), node.value.end());
  if (text && node.value.size() % 2) bytes.push_back(0);
  for (const auto& child : node.children) {
    Encode(*child, bytes, text || LowerCase(child->key) == "stringfileinfo");
  }
  PutShort(bytes, begin, bytes.size() - begin);  // wLength
}

const ResetRegistration kReset([] { VersionResources() = FakeVersionResources(); });

}  // namespace

void FakeVersionResources::Add(const std::string& path, const Blocks& blocks) {
  AddBytes(path, VersionResourceBytes(blocks));
}

void FakeVersionResources::AddBytes(const std::string& path, std::vector<uint8_t> bytes) {
  files_[LowerCase(path)] = File{std::move(bytes), true};
}

void FakeVersionResources::AddUnreadable(const std::string& path) {
  files_[LowerCase(path)] = File{{}, false};
}

platform::Result<std::vector<uint8_t>> FakeVersionResources::Read(const std::string& path) {
  using Bytes = platform::Result<std::vector<uint8_t>>;
  if (CallFails("version_resources.Read")) return Bytes::Fail(platform::kErrorAccessDenied);
  const auto found = files_.find(LowerCase(path));
  if (found == files_.end()) return Bytes::Fail(platform::kErrorResourceTypeNotFound);
  if (!found->second.readable) return Bytes::Fail(platform::kErrorAccessDenied);
  return Bytes::Ok(found->second.bytes);
}

FakeVersionResources& VersionResources() {
  static FakeVersionResources resources;
  return resources;
}

std::vector<uint8_t> VersionResourceBytes(const FakeVersionResources::Blocks& blocks) {
  Node root;
  root.key = "VS_VERSION_INFO";
  for (const auto& block : blocks) {
    Node* node = &root;
    size_t begin = 0;
    const std::string& name = block.first;
    while (begin < name.size()) {
      const size_t slash = name.find('\\', begin);
      const size_t end = slash == std::string::npos ? name.size() : slash;
      if (end > begin) node = &node->Child(name.substr(begin, end - begin));
      begin = end + 1;
    }
    node->value = block.second;
  }
  std::vector<uint8_t> bytes;
  Encode(root, bytes);
  return bytes;
}

std::vector<uint8_t> FixedFileInfoBlock(uint16_t a, uint16_t b, uint16_t c, uint16_t d,
                                        const VersionNumbers& product) {
  std::vector<uint8_t> bytes;
  PutWord(bytes, 0xFEEF04BD);  // signature
  PutWord(bytes, 0x00010000);  // structure version
  PutWord(bytes, static_cast<uint32_t>(a) << 16 | b);
  PutWord(bytes, static_cast<uint32_t>(c) << 16 | d);
  PutWord(bytes, static_cast<uint32_t>(product[0]) << 16 | product[1]);
  PutWord(bytes, static_cast<uint32_t>(product[2]) << 16 | product[3]);
  PutWord(bytes, 0x3F);        // flags mask
  PutWord(bytes, 0);           // flags
  PutWord(bytes, 0x00040004);  // NT, 32-bit Windows
  PutWord(bytes, 2);           // a DLL
  PutWord(bytes, 0);
  PutWord(bytes, 0);
  PutWord(bytes, 0);
  return bytes;
}

std::vector<uint8_t> TextBlock(const std::u16string& text) {
  std::vector<uint8_t> bytes;
  for (const char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

std::vector<uint8_t> TranslationBlock(uint16_t language, uint16_t codePage) {
  return {static_cast<uint8_t>(language), static_cast<uint8_t>(language >> 8),
          static_cast<uint8_t>(codePage), static_cast<uint8_t>(codePage >> 8)};
}

}  // namespace fake

platform::VersionResources& platform::GetVersionResources() { return fake::VersionResources(); }
