// Version resources of files: GetFileVersionInfoSizeA, GetFileVersionInfoA,
// VerQueryValueA.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One file's whole version resource, owned by this object.
class VersionResource {
 public:
  virtual ~VersionResource() = default;
  VersionResource() = default;
  VersionResource(const VersionResource&) = delete;
  VersionResource& operator=(const VersionResource&) = delete;

  // VerQueryValueA of a binary block ("\" for the fixed block,
  // "\VarFileInfo\Translation"): a copy of its bytes; nothing when the block
  // is missing or does not lie within the resource.
  virtual std::optional<std::vector<uint8_t>> QueryBlock(const std::string& subBlock) const = 0;
};

class VersionResources {
 public:
  virtual ~VersionResources() = default;
  // GetFileVersionInfoSizeA, then GetFileVersionInfoA into a buffer of that
  // size; null when the size is 0 or the read fails.
  virtual std::unique_ptr<VersionResource> Read(const std::string& path) = 0;
};

VersionResources& GetVersionResources();

}  // namespace platform
