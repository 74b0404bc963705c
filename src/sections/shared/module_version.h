// The version resource of a loadable module: the one version reader of the
// report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sections::shared {

class CModuleVersion {
 public:
  // The fixed block of a version resource, in the platform's order.
  struct FixedFileInfo {
    uint32_t signature = 0;
    uint32_t structureVersion = 0;
    uint32_t fileVersionMs = 0;  // major << 16 | minor
    uint32_t fileVersionLs = 0;  // build << 16 | subbuild
    uint32_t productVersionMs = 0;
    uint32_t productVersionLs = 0;
    uint32_t fileFlagsMask = 0;
    uint32_t fileFlags = 0;
    uint32_t fileOs = 0;
    uint32_t fileType = 0;
    uint32_t fileSubtype = 0;
    uint32_t fileDateMs = 0;
    uint32_t fileDateLs = 0;
  };
  // The first entry of the resource's translation table.
  struct Translation {
    uint16_t language = 0;
    uint16_t codePage = 0;
  };

  static constexpr uint32_t kSignature = 0xFEEF04BD;
  // The code page assumed when the resource names none.
  static constexpr uint16_t kDefaultCodePage = 1252;

  CModuleVersion();
  virtual ~CModuleVersion();
  CModuleVersion(const CModuleVersion&) = delete;
  CModuleVersion& operator=(const CModuleVersion&) = delete;

  // Reads the version resource of `module`, a file name such as "msi.dll" or
  // a full path, as the loader finds it: only a module already in the process
  // or one LoadLibraryA accepts can be read, and a library loaded here is
  // freed again before this returns. Only a full path is ever loaded: a file
  // name alone is read only from a module the process holds already, so that
  // no folder of the search path can plant one. True when the fixed block
  // carries the version signature. Each read starts afresh.
  bool Read(const std::string& module);

  const FixedFileInfo& FixedInfo() const { return fixed_; }
  Translation GetTranslation() const { return translation_; }
  // The file version as "major.minor.build.subbuild".
  std::string FileVersionText() const;

 private:
  FixedFileInfo fixed_;
  std::vector<uint8_t> versionInfo_;  // the whole version resource
  Translation translation_;
};

}  // namespace sections::shared
