// The processors: GetSystemInfo, IsProcessorFeaturePresent.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint32_t kPfXmmi64InstructionsAvailable = 10;  // SSE2

class Processors {
 public:
  virtual ~Processors() = default;
  // GetSystemInfo's number of processors, as the platform reports it.
  virtual uint32_t Count() = 0;
  // IsProcessorFeaturePresent: false when the platform reports 0.
  virtual bool IsFeaturePresent(uint32_t feature) = 0;
};

Processors& GetProcessors();

}  // namespace platform
