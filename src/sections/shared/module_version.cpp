#include "sections/shared/module_version.h"

#include <memory>
#include <optional>

#include "common/byte_view.h"
#include "common/version_blocks.h"
#include "platform/libraries.h"
#include "platform/modules.h"
#include "platform/version_resources.h"

namespace sections::shared {

namespace {

constexpr size_t kFixedWords = 13;

// `bytes` holds all 13 words.
CModuleVersion::FixedFileInfo DecodeFixedInfo(common::ByteView bytes) {
  CModuleVersion::FixedFileInfo info;
  uint32_t* const fields[kFixedWords] = {
      &info.signature,        &info.structureVersion, &info.fileVersionMs, &info.fileVersionLs,
      &info.productVersionMs, &info.productVersionLs, &info.fileFlagsMask, &info.fileFlags,
      &info.fileOs,           &info.fileType,         &info.fileSubtype,   &info.fileDateMs,
      &info.fileDateLs};
  for (size_t i = 0; i < kFixedWords; ++i) *fields[i] = bytes.ReadAt<uint32_t>(i * 4).value_or(0);
  return info;
}

}  // namespace

CModuleVersion::CModuleVersion() = default;
CModuleVersion::~CModuleVersion() = default;

bool CModuleVersion::Read(const std::string& module) {
  fixed_ = FixedFileInfo();
  translation_ = Translation{0, kDefaultCodePage};
  versionInfo_.clear();

  // Held until the resource is read; freed on every way out. A file name
  // alone is refused here and read only from the process's own modules.
  const platform::Result<std::unique_ptr<platform::Library>> loaded =
      platform::GetLibraries().LoadFullPath(module);
  const platform::Result<std::string> found =
      loaded ? (*loaded)->Path() : platform::GetModules().LoadedModulePath(module);
  if (!found || found->empty()) return false;
  const std::string& path = *found;

  platform::Result<std::vector<uint8_t>> resource = platform::GetVersionResources().Read(path);
  if (!resource) return false;
  versionInfo_ = std::move(resource).value();
  const common::ByteView bytes(versionInfo_);
  const std::optional<common::ByteView> fixed = common::FindVersionBlock(bytes, "\\");
  if (!fixed || fixed->size() < kFixedWords * 4) return false;
  fixed_ = DecodeFixedInfo(*fixed);

  const std::optional<common::ByteView> translation =
      common::FindVersionBlock(bytes, "\\VarFileInfo\\Translation");
  if (translation && translation->size() >= 4) {
    translation_.language = translation->ReadAt<uint16_t>(0).value_or(0);
    translation_.codePage = translation->ReadAt<uint16_t>(2).value_or(kDefaultCodePage);
  }
  return fixed_.signature == kSignature;
}

std::string CModuleVersion::FileVersionText() const {
  return std::to_string(fixed_.fileVersionMs >> 16) + "." +
         std::to_string(fixed_.fileVersionMs & 0xFFFF) + "." +
         std::to_string(fixed_.fileVersionLs >> 16) + "." +
         std::to_string(fixed_.fileVersionLs & 0xFFFF);
}

}  // namespace sections::shared
