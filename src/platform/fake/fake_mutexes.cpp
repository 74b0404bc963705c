#include "platform/fake/fake_mutexes.h"

#include <memory>

#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"

namespace fake {
namespace {

class FakeMutexHandle : public platform::MutexHandle {
 public:
  explicit FakeMutexHandle(FakeMutexes& owner) : owner_(owner) { ++owner_.openHandles; }
  ~FakeMutexHandle() override { --owner_.openHandles; }
  void Release() override { ++owner_.releases; }

 private:
  FakeMutexes& owner_;
};

const ResetRegistration kReset([] { Mutexes() = FakeMutexes(); });

}  // namespace

platform::CreatedMutex FakeMutexes::Create(const std::string& name) {
  platform::CreatedMutex created;
  if (CallFails("mutex.Create")) return {nullptr, platform::kErrorAccessDenied};
  if (creationFails) {
    created.lastError = 5;  // access denied
    return created;
  }
  created.handle = std::make_unique<FakeMutexHandle>(*this);
  created.lastError = heldElsewhere.count(name) ? platform::kErrorAlreadyExists : 0;
  return created;
}

FakeMutexes& Mutexes() {
  static FakeMutexes mutexes;
  return mutexes;
}

}  // namespace fake

platform::Mutexes& platform::GetMutexes() { return fake::Mutexes(); }
