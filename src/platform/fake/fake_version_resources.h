// The version resources of the files a test describes. Paths compare without
// regard to case, and so do block names.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/version_resources.h"

namespace fake {

class FakeVersionResources : public platform::VersionResources {
 public:
  // The blocks VerQueryValueA finds, by sub-block name.
  using Blocks = std::map<std::string, std::vector<uint8_t>>;

  void Add(const std::string& path, Blocks blocks);
  // The file reports a resource size, but reading it fails.
  void AddUnreadable(const std::string& path);

  std::unique_ptr<platform::VersionResource> Read(const std::string& path) override;

 private:
  struct File {
    Blocks blocks;
    bool readable = true;
  };
  std::map<std::string, File> files_;  // by lower-cased path
};

FakeVersionResources& VersionResources();

// The 13 words of a fixed block with the version signature and the file
// version a.b.c.d.
std::vector<uint8_t> FixedFileInfoBlock(uint16_t a, uint16_t b, uint16_t c, uint16_t d);
// One translation entry: language, then code page.
std::vector<uint8_t> TranslationBlock(uint16_t language, uint16_t codePage);

}  // namespace fake
