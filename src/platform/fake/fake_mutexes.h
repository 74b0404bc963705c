// Named mutexes: the test says which names another process holds.
#pragma once

#include <set>
#include <string>

#include "platform/mutex.h"

namespace fake {

class FakeMutexes : public platform::Mutexes {
 public:
  platform::Result<platform::CreatedMutex> Create(const std::string& name) override;

  std::set<std::string> heldElsewhere;
  bool creationFails = false;
  int openHandles = 0;
  int releases = 0;
};

FakeMutexes& Mutexes();

}  // namespace fake
