// The processors the test gives the machine.
#pragma once

#include <set>

#include "platform/processors.h"

namespace fake {

class FakeProcessors : public platform::Processors {
 public:
  uint32_t Count() override { return count; }
  bool IsFeaturePresent(uint32_t feature) override { return features.count(feature) != 0; }

  uint32_t count = 1;
  std::set<uint32_t> features;
};

FakeProcessors& Processors();

}  // namespace fake
