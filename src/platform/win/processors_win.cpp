#include <windows.h>

#include "platform/processors.h"

namespace platform {
namespace {

class WinProcessors : public Processors {
 public:
  uint32_t Count() override {
    SYSTEM_INFO info = {};
    ::GetSystemInfo(&info);
    return info.dwNumberOfProcessors;
  }

  bool IsFeaturePresent(uint32_t feature) override {
    return ::IsProcessorFeaturePresent(feature) != FALSE;
  }
};

}  // namespace

Processors& GetProcessors() {
  static WinProcessors processors;
  return processors;
}

}  // namespace platform
