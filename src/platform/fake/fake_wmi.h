// WMI as the test describes it: the results of each query, the open step that
// fails, the queries that fail to start; and a record of what was called.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/wmi.h"

namespace fake {

// Property names compare case-insensitively, as in WMI.
using WmiProperties = std::vector<std::pair<std::string, platform::WmiValue>>;

enum class WmiOpenStep { kNone, kApartment, kSecurity, kLocator, kConnect, kBlanket };

class FakeWmi : public platform::Wmi {
 public:
  platform::ComResult<std::unique_ptr<platform::ComApartment>> EnterMultithreadedApartment()
      override;
  platform::ComStatus InitializeSecurity() override;
  platform::ComResult<std::unique_ptr<platform::WmiLocator>> CreateLocator() override;

  // Adds one instance to what "SELECT * FROM <className>" returns.
  void AddInstance(const std::string& className, WmiProperties properties);

  // Instances by exact query text, in the order Next returns them.
  std::map<std::string, std::vector<WmiProperties>> results;
  // Instances made one at a time by their index, for logs too large to list:
  // the maker fills the properties and says whether there is such an instance.
  using InstanceMaker = std::function<bool(size_t index, WmiProperties& properties)>;
  std::map<std::string, InstanceMaker> madeResults;
  std::set<std::string> failingQueries;  // ExecQuery fails for these texts
  WmiOpenStep failingStep = WmiOpenStep::kNone;
  std::function<void()> onNext;  // runs inside every Next, before it answers
  // The code CoInitializeSecurity fails with when failingStep is kSecurity.
  platform::HResult securityFailure = platform::kEFail;
  // A slow provider: this many waits run out before each answer, the end
  // included.
  int silentWaitsBeforeEach = 0;
  // A provider that never answers once its instances are delivered.
  bool neverEnds = false;
  std::set<uint32_t> nextTimeouts;  // the waits Next was given

  // What was called, in order: "CoInitializeEx", "CoInitializeSecurity",
  // "CoCreateInstance", "ConnectServer <namespace>", "CoSetProxyBlanket",
  // "ExecQuery <text>", "Release enumerator", "Release services",
  // "Release locator", "CoUninitialize".
  std::vector<std::string> calls;
  int liveObjects = 0;  // apartments, locators, services, enumerators, instances
  int liveInstances = 0;
  int mostLiveInstances = 0;
  long nextCalls = 0;
};

FakeWmi& Wmi();

}  // namespace fake
