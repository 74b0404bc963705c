// The version resources of the files a test describes, in the layout
// GetFileVersionInfoA hands over. Paths compare without regard to case.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/version_resources.h"

namespace fake {

class FakeVersionResources : public platform::VersionResources {
 public:
  // Block values by sub-block name as VerQueryValueA takes it ("\" for the
  // root block, "\VarFileInfo\Translation").
  using Blocks = std::map<std::string, std::vector<uint8_t>>;

  // A resource made of `blocks` (VersionResourceBytes).
  void Add(const std::string& path, const Blocks& blocks);
  // A resource of exactly these bytes.
  void AddBytes(const std::string& path, std::vector<uint8_t> bytes);
  // The file reports a resource size, but reading it fails.
  void AddUnreadable(const std::string& path);

  platform::Result<std::vector<uint8_t>> Read(const std::string& path) override;

 private:
  struct File {
    std::vector<uint8_t> bytes;
    bool readable = true;
  };
  std::map<std::string, File> files_;  // by lower-cased path
};

FakeVersionResources& VersionResources();

// A whole version resource: the root block "VS_VERSION_INFO" with the value
// of "\" (none when missing) and, below it, a block for every other name,
// with the blocks on its way: text blocks below StringFileInfo (values of
// TextBlock), binary ones elsewhere.
std::vector<uint8_t> VersionResourceBytes(const FakeVersionResources::Blocks& blocks);
// The four numbers of a version, most significant first.
using VersionNumbers = std::array<uint16_t, 4>;
// The product version of a fixed block that names none: a number of its own,
// unlike any file version the tests give, so that a reader taking the one
// for the other shows.
constexpr VersionNumbers kOwnProductVersion = {11, 12, 13, 14};
// The 13 words of a fixed block with the version signature, the file
// version a.b.c.d and the product version `product`.
std::vector<uint8_t> FixedFileInfoBlock(uint16_t a, uint16_t b, uint16_t c, uint16_t d,
                                        const VersionNumbers& product = kOwnProductVersion);
// A text value as a string block holds it: UTF-16 with its NUL.
std::vector<uint8_t> TextBlock(const std::u16string& text);
// One translation entry: language, then code page.
std::vector<uint8_t> TranslationBlock(uint16_t language, uint16_t codePage);

}  // namespace fake
