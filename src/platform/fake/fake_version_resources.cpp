#include "platform/fake/fake_version_resources.h"

#include <algorithm>
#include <cctype>

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"

namespace fake {
namespace {

void PutWord(std::vector<uint8_t>& bytes, uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(word >> shift));
}

class FakeVersionResource : public platform::VersionResource {
 public:
  explicit FakeVersionResource(FakeVersionResources::Blocks blocks) : blocks_(std::move(blocks)) {}

  std::optional<std::vector<uint8_t>> QueryBlock(const std::string& subBlock) const override {
    const auto found = blocks_.find(LowerCase(subBlock));
    if (found == blocks_.end()) return std::nullopt;
    return found->second;
  }

 private:
  FakeVersionResources::Blocks blocks_;  // by lower-cased name
};

const ResetRegistration kReset([] { VersionResources() = FakeVersionResources(); });

}  // namespace

void FakeVersionResources::Add(const std::string& path, Blocks blocks) {
  Blocks lowered;
  for (auto& block : blocks) lowered[LowerCase(block.first)] = std::move(block.second);
  files_[LowerCase(path)] = File{std::move(lowered), true};
}

void FakeVersionResources::AddUnreadable(const std::string& path) {
  files_[LowerCase(path)] = File{Blocks(), false};
}

std::unique_ptr<platform::VersionResource> FakeVersionResources::Read(const std::string& path) {
  const auto found = files_.find(LowerCase(path));
  if (found == files_.end() || !found->second.readable) return nullptr;
  return std::make_unique<FakeVersionResource>(found->second.blocks);
}

FakeVersionResources& VersionResources() {
  static FakeVersionResources resources;
  return resources;
}

std::vector<uint8_t> FixedFileInfoBlock(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  std::vector<uint8_t> bytes;
  PutWord(bytes, 0xFEEF04BD);  // signature
  PutWord(bytes, 0x00010000);  // structure version
  PutWord(bytes, static_cast<uint32_t>(a) << 16 | b);
  PutWord(bytes, static_cast<uint32_t>(c) << 16 | d);
  PutWord(bytes, static_cast<uint32_t>(a) << 16 | b);
  PutWord(bytes, static_cast<uint32_t>(c) << 16 | d);
  PutWord(bytes, 0x3F);        // flags mask
  PutWord(bytes, 0);           // flags
  PutWord(bytes, 0x00040004);  // NT, 32-bit Windows
  PutWord(bytes, 2);           // a DLL
  PutWord(bytes, 0);
  PutWord(bytes, 0);
  PutWord(bytes, 0);
  return bytes;
}

std::vector<uint8_t> TranslationBlock(uint16_t language, uint16_t codePage) {
  return {static_cast<uint8_t>(language), static_cast<uint8_t>(language >> 8),
          static_cast<uint8_t>(codePage), static_cast<uint8_t>(codePage >> 8)};
}

}  // namespace fake

platform::VersionResources& platform::GetVersionResources() { return fake::VersionResources(); }
