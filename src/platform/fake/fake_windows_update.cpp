#include "platform/fake/fake_windows_update.h"

#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { WindowsUpdateAgent() = FakeWindowsUpdateAgent(); });

using platform::ComResult;
using platform::kEFail;

platform::UpdateDate Read(const UpdateDateProperty& property) {
  if (!property.read) return platform::UpdateDate::Fail(kEFail);
  return platform::UpdateDate::Ok(property.date);
}

// Counts itself among the agent's live objects while it exists.
class Counted {
 public:
  explicit Counted(FakeWindowsUpdateAgent& agent) : agent_(agent) { ++agent_.liveObjects; }
  ~Counted() { --agent_.liveObjects; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;

 protected:
  FakeWindowsUpdateAgent& agent_;
};

class FakeApartment : public platform::ComApartment {
 public:
  explicit FakeApartment(FakeWindowsUpdateAgent& agent) : agent_(agent) { ++agent_.comApartments; }
  ~FakeApartment() override { --agent_.comApartments; }

 private:
  FakeWindowsUpdateAgent& agent_;
};

class FakeResults : public platform::AutomaticUpdatesResults, Counted {
 public:
  using Counted::Counted;
  platform::UpdateDate LastSearchSuccessDate() override {
    if (CallFails("windows_update.LastSearchSuccessDate")) {
      return platform::UpdateDate::Fail(kEFail);
    }
    return Read(agent_.lastSearch);
  }
  platform::UpdateDate LastInstallationSuccessDate() override {
    if (CallFails("windows_update.LastInstallationSuccessDate")) {
      return platform::UpdateDate::Fail(kEFail);
    }
    return Read(agent_.lastInstallation);
  }
};

class FakeUpdates : public platform::AutomaticUpdates, Counted {
 public:
  using Counted::Counted;
  ComResult<bool> ServiceEnabled() override {
    if (CallFails("windows_update.ServiceEnabled")) return ComResult<bool>::Fail(kEFail);
    if (!agent_.serviceEnabled) return ComResult<bool>::Fail(kEFail);
    return ComResult<bool>::Ok(*agent_.serviceEnabled);
  }
};

class FakeUpdates2 : public platform::AutomaticUpdates2, Counted {
 public:
  using Counted::Counted;
  ComResult<std::unique_ptr<platform::AutomaticUpdatesResults>> Results() override {
    using Read = ComResult<std::unique_ptr<platform::AutomaticUpdatesResults>>;
    if (CallFails("windows_update.Results")) return Read::Fail(kEFail);
    if (agent_.resultsFail) return Read::Fail(kEFail);
    return Read::Ok(std::make_unique<FakeResults>(agent_));
  }
};

}  // namespace

// COM refuses a thread that has not entered it so (CO_E_NOTINITIALIZED);
// the fake's failures need no more than to be failures.
ComResult<std::unique_ptr<platform::ComApartment>> FakeWindowsUpdateAgent::EnterComApartment() {
  using Entered = ComResult<std::unique_ptr<platform::ComApartment>>;
  if (CallFails("windows_update.EnterComApartment")) return Entered::Fail(kEFail);
  if (comRefused) return Entered::Fail(kEFail);
  return Entered::Ok(std::make_unique<FakeApartment>(*this));
}

ComResult<std::unique_ptr<platform::AutomaticUpdates>>
FakeWindowsUpdateAgent::CreateAutomaticUpdates() {
  using Created = ComResult<std::unique_ptr<platform::AutomaticUpdates>>;
  if (CallFails("windows_update.CreateAutomaticUpdates")) return Created::Fail(kEFail);
  if (comApartments == 0 || createFails) return Created::Fail(kEFail);
  return Created::Ok(std::make_unique<FakeUpdates>(*this));
}

ComResult<std::unique_ptr<platform::AutomaticUpdates2>>
FakeWindowsUpdateAgent::CreateAutomaticUpdates2() {
  using Created = ComResult<std::unique_ptr<platform::AutomaticUpdates2>>;
  if (CallFails("windows_update.CreateAutomaticUpdates2")) return Created::Fail(kEFail);
  if (comApartments == 0 || create2Fails) return Created::Fail(kEFail);
  return Created::Ok(std::make_unique<FakeUpdates2>(*this));
}

FakeWindowsUpdateAgent& WindowsUpdateAgent() {
  static FakeWindowsUpdateAgent agent;
  return agent;
}

}  // namespace fake

platform::WindowsUpdateAgent& platform::GetWindowsUpdateAgent() {
  return fake::WindowsUpdateAgent();
}
