#include "platform/fake/fake_mutexes.h"

#include <memory>
#include <utility>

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

platform::Result<platform::CreatedMutex> FakeMutexes::Create(const std::string& name) {
  using Created = platform::Result<platform::CreatedMutex>;
  if (CallFails("mutex.Create")) return Created::Fail(platform::kErrorAccessDenied);
  if (creationFails) return Created::Fail(platform::kErrorAccessDenied);
  platform::CreatedMutex created;
  created.handle = std::make_unique<FakeMutexHandle>(*this);
  created.alreadyExisted = heldElsewhere.count(name) != 0;
  return Created::Ok(std::move(created));
}

FakeMutexes& Mutexes() {
  static FakeMutexes mutexes;
  return mutexes;
}

}  // namespace fake

platform::Mutexes& platform::GetMutexes() { return fake::Mutexes(); }
