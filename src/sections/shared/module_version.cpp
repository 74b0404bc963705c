#include "sections/shared/module_version.h"

#include <optional>
#include <vector>

#include "platform/modules.h"

namespace sections::shared {

namespace {

constexpr size_t kFixedWords = 13;

uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t index) {
  const size_t at = index * 4;
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
         static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

CModuleVersion::FixedFileInfo DecodeFixedInfo(const std::vector<uint8_t>& bytes) {
  CModuleVersion::FixedFileInfo info;
  uint32_t* const fields[kFixedWords] = {
      &info.signature,        &info.structureVersion, &info.fileVersionMs, &info.fileVersionLs,
      &info.productVersionMs, &info.productVersionLs, &info.fileFlagsMask, &info.fileFlags,
      &info.fileOs,           &info.fileType,         &info.fileSubtype,   &info.fileDateMs,
      &info.fileDateLs};
  for (size_t i = 0; i < kFixedWords; ++i) *fields[i] = WordAt(bytes, i);
  return info;
}

}  // namespace

CModuleVersion::CModuleVersion() = default;
CModuleVersion::~CModuleVersion() = default;

bool CModuleVersion::Read(const std::string& module) {
  fixed_ = FixedFileInfo();
  translation_ = Translation{0, kDefaultCodePage};
  versionInfo_.reset();

  platform::Modules& modules = platform::GetModules();
  // Held until the resource is read; freed on every way out.
  const std::unique_ptr<platform::LoadedLibrary> loaded = modules.Load(module);
  const std::string path = loaded ? loaded->Path() : modules.LoadedModulePath(module);
  if (path.empty()) return false;

  versionInfo_ = platform::GetVersionResources().Read(path);
  if (!versionInfo_) return false;
  const std::optional<std::vector<uint8_t>> fixed = versionInfo_->QueryBlock("\\");
  if (!fixed || fixed->size() < kFixedWords * 4) return false;
  fixed_ = DecodeFixedInfo(*fixed);

  const std::optional<std::vector<uint8_t>> translation =
      versionInfo_->QueryBlock("\\VarFileInfo\\Translation");
  if (translation && translation->size() >= 4) {
    const std::vector<uint8_t>& entry = *translation;
    translation_.language = static_cast<uint16_t>(entry[0] | entry[1] << 8);
    translation_.codePage = static_cast<uint16_t>(entry[2] | entry[3] << 8);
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
