#include "platform/fake/fake_windows_update.h"

#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { WindowsUpdateAgent() = FakeWindowsUpdateAgent(); });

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
    if (CallFails("windows_update.LastSearchSuccessDate")) return {};
    return agent_.lastSearch;
  }
  platform::UpdateDate LastInstallationSuccessDate() override {
    if (CallFails("windows_update.LastInstallationSuccessDate")) return {};
    return agent_.lastInstallation;
  }
};

class FakeUpdates : public platform::AutomaticUpdates, Counted {
 public:
  using Counted::Counted;
  std::optional<bool> ServiceEnabled() override {
    if (CallFails("windows_update.ServiceEnabled")) return std::nullopt;
    return agent_.serviceEnabled;
  }
};

class FakeUpdates2 : public platform::AutomaticUpdates2, Counted {
 public:
  using Counted::Counted;
  std::unique_ptr<platform::AutomaticUpdatesResults> Results() override {
    if (CallFails("windows_update.Results")) return nullptr;
    if (agent_.resultsFail) return nullptr;
    return std::make_unique<FakeResults>(agent_);
  }
};

}  // namespace

std::unique_ptr<platform::ComApartment> FakeWindowsUpdateAgent::EnterComApartment() {
  if (CallFails("windows_update.EnterComApartment")) return nullptr;
  if (comRefused) return nullptr;
  return std::make_unique<FakeApartment>(*this);
}

std::unique_ptr<platform::AutomaticUpdates> FakeWindowsUpdateAgent::CreateAutomaticUpdates() {
  if (CallFails("windows_update.CreateAutomaticUpdates")) return nullptr;
  if (comApartments == 0 || createFails) return nullptr;
  return std::make_unique<FakeUpdates>(*this);
}

std::unique_ptr<platform::AutomaticUpdates2> FakeWindowsUpdateAgent::CreateAutomaticUpdates2() {
  if (CallFails("windows_update.CreateAutomaticUpdates2")) return nullptr;
  if (comApartments == 0 || create2Fails) return nullptr;
  return std::make_unique<FakeUpdates2>(*this);
}

FakeWindowsUpdateAgent& WindowsUpdateAgent() {
  static FakeWindowsUpdateAgent agent;
  return agent;
}

}  // namespace fake

platform::WindowsUpdateAgent& platform::GetWindowsUpdateAgent() {
  return fake::WindowsUpdateAgent();
}
