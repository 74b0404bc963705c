#include "platform/fake/fake_wmi.h"

#include <algorithm>
#include <cctype>

#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { Wmi() = FakeWmi(); });

using platform::ComResult;
using platform::ComStatus;
using platform::kEFail;

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Counts itself among the live objects and records its release.
class Counted {
 public:
  explicit Counted(const char* release) : release_(release) { ++Wmi().liveObjects; }
  ~Counted() {
    --Wmi().liveObjects;
    if (release_) Wmi().calls.push_back(release_);
  }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;

 private:
  const char* release_;
};

class FakeInstance : public platform::WmiInstance {
 public:
  explicit FakeInstance(const WmiProperties& properties) : properties_(properties) {
    FakeWmi& wmi = Wmi();
    wmi.mostLiveInstances = std::max(wmi.mostLiveInstances, ++wmi.liveInstances);
  }
  ~FakeInstance() override { --Wmi().liveInstances; }

  ComResult<platform::WmiValue> Get(const std::string& name) const override {
    using Read = ComResult<platform::WmiValue>;
    if (CallFails("wmi.Get")) return Read::Fail(kEFail);
    for (const auto& property : properties_) {
      if (SameName(property.first, name)) return Read::Ok(property.second);
    }
    return Read::Fail(platform::kWbemENotFound);
  }

 private:
  Counted counted_{nullptr};
  const WmiProperties& properties_;
};

class FakeEnumerator : public platform::WmiEnumerator {
 public:
  explicit FakeEnumerator(std::vector<WmiProperties> instances,
                          FakeWmi::InstanceMaker maker = nullptr)
      : instances_(std::move(instances)), maker_(std::move(maker)) {}

  platform::WmiNext Next(uint32_t timeoutMilliseconds) override {
    FakeWmi& wmi = Wmi();
    ++wmi.nextCalls;
    if (CallFails("wmi.Next")) return platform::WmiNext();
    wmi.nextTimeouts.insert(timeoutMilliseconds);
    if (wmi.onNext) wmi.onNext();
    platform::WmiNext next;
    // A made instance lives until the next call, as the caller releases it first.
    const bool ended = maker_ ? !maker_(next_, made_) : next_ == instances_.size();
    if ((ended && wmi.neverEnds) || silent_ < wmi.silentWaitsBeforeEach) {
      ++silent_;
      next.timedOut = true;
      return next;
    }
    silent_ = 0;
    if (!ended) {
      next.instance = std::make_unique<FakeInstance>(maker_ ? made_ : instances_[next_]);
      ++next_;
    }
    return next;
  }

 private:
  Counted counted_{"Release enumerator"};
  std::vector<WmiProperties> instances_;
  FakeWmi::InstanceMaker maker_;
  WmiProperties made_;
  size_t next_ = 0;
  int silent_ = 0;  // waits that ran out since the last answer
};

class FakeServices : public platform::WmiServices {
 public:
  ComStatus SetProxyBlanket() override {
    Wmi().calls.push_back("CoSetProxyBlanket");
    if (CallFails("wmi.SetProxyBlanket")) return ComStatus::Fail(kEFail);
    if (Wmi().failingStep == WmiOpenStep::kBlanket) return ComStatus::Fail(kEFail);
    return ComStatus::Ok();
  }

  ComResult<std::unique_ptr<platform::WmiEnumerator>> ExecQuery(const std::string& wql) override {
    using Started = ComResult<std::unique_ptr<platform::WmiEnumerator>>;
    FakeWmi& wmi = Wmi();
    wmi.calls.push_back("ExecQuery " + wql);
    if (CallFails("wmi.ExecQuery")) return Started::Fail(kEFail);
    if (wmi.failingQueries.count(wql)) return Started::Fail(kEFail);
    const auto made = wmi.madeResults.find(wql);
    if (made != wmi.madeResults.end()) {
      return Started::Ok(
          std::make_unique<FakeEnumerator>(std::vector<WmiProperties>(), made->second));
    }
    const auto found = wmi.results.find(wql);
    return Started::Ok(std::make_unique<FakeEnumerator>(
        found == wmi.results.end() ? std::vector<WmiProperties>() : found->second));
  }

 private:
  Counted counted_{"Release services"};
};

class FakeLocator : public platform::WmiLocator {
 public:
  ComResult<std::unique_ptr<platform::WmiServices>> ConnectServer(
      const std::string& nameSpace) override {
    using Connected = ComResult<std::unique_ptr<platform::WmiServices>>;
    Wmi().calls.push_back("ConnectServer " + nameSpace);
    if (CallFails("wmi.ConnectServer")) return Connected::Fail(kEFail);
    if (Wmi().failingStep == WmiOpenStep::kConnect) return Connected::Fail(kEFail);
    return Connected::Ok(std::make_unique<FakeServices>());
  }

 private:
  Counted counted_{"Release locator"};
};

class FakeApartment : public platform::ComApartment {
 private:
  Counted counted_{"CoUninitialize"};
};

}  // namespace

ComResult<std::unique_ptr<platform::ComApartment>> FakeWmi::EnterMultithreadedApartment() {
  using Entered = ComResult<std::unique_ptr<platform::ComApartment>>;
  calls.push_back("CoInitializeEx");
  if (CallFails("wmi.EnterMultithreadedApartment")) return Entered::Fail(kEFail);
  if (failingStep == WmiOpenStep::kApartment) return Entered::Fail(kEFail);
  return Entered::Ok(std::make_unique<FakeApartment>());
}

ComStatus FakeWmi::InitializeSecurity() {
  calls.push_back("CoInitializeSecurity");
  if (CallFails("wmi.InitializeSecurity")) return ComStatus::Fail(securityFailure);
  if (failingStep == WmiOpenStep::kSecurity) return ComStatus::Fail(securityFailure);
  return ComStatus::Ok();
}

ComResult<std::unique_ptr<platform::WmiLocator>> FakeWmi::CreateLocator() {
  using Created = ComResult<std::unique_ptr<platform::WmiLocator>>;
  calls.push_back("CoCreateInstance");
  if (CallFails("wmi.CreateLocator")) return Created::Fail(kEFail);
  if (failingStep == WmiOpenStep::kLocator) return Created::Fail(kEFail);
  return Created::Ok(std::make_unique<FakeLocator>());
}

void FakeWmi::AddInstance(const std::string& className, WmiProperties properties) {
  results["SELECT * FROM " + className].push_back(std::move(properties));
}

FakeWmi& Wmi() {
  static FakeWmi wmi;
  return wmi;
}

}  // namespace fake

platform::Wmi& platform::GetWmi() { return fake::Wmi(); }
