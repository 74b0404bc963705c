#include "sections/wmi/wmi_connection.h"

#include <cstdint>
#include <utility>

#include "common/progress.h"

namespace sections::wmi {

using common::TickProgress;

namespace {
constexpr char kNamespace[] = "ROOT\\CIMV2";
// Each instance is waited for in slices, so that the window stays alive
// meanwhile; a query that delivers nothing for a minute counts as ended, so a
// provider that never answers cannot hold the report for good.
constexpr uint32_t kWaitSliceMilliseconds = 1000;
constexpr int kSilentSlicesToEnd = 60;

// Security already set in this process, by an earlier connection, stands.
bool SecuritySet(const platform::ComStatus& security) {
  return security || security.error() == platform::kRpcETooLate;
}
}  // namespace

bool WmiConnection::Open() {
  Close();
  platform::Wmi& wmi = platform::GetWmi();
  // What was made goes in the reverse order, each before the one that made it.
  const auto abandon = [this] {
    services_.reset();
    locator_.reset();
    apartment_.reset();
    return false;
  };
  auto apartment = wmi.EnterMultithreadedApartment();
  if (!apartment) return false;
  apartment_ = std::move(apartment).value();
  if (!SecuritySet(wmi.InitializeSecurity())) return abandon();
  auto locator = wmi.CreateLocator();
  if (!locator) return abandon();
  locator_ = std::move(locator).value();
  auto services = locator_->ConnectServer(kNamespace);
  if (!services) return abandon();
  services_ = std::move(services).value();
  if (!services_->SetProxyBlanket()) return abandon();
  open_ = true;
  return true;
}

void WmiConnection::Query(const std::string& wql, const InstanceAction& action) {
  if (!open_) return;
  const auto started = services_->ExecQuery(wql);
  if (!started) return;
  platform::WmiEnumerator& enumerator = **started;
  int silentSlices = 0;
  for (;;) {
    TickProgress(false);
    platform::WmiNext next = enumerator.Next(kWaitSliceMilliseconds);
    if (next.instance) {
      silentSlices = 0;
      action(*next.instance);
      continue;
    }
    if (!next.timedOut || ++silentSlices >= kSilentSlicesToEnd) break;
  }
}

void WmiConnection::Close() {
  if (!open_) return;
  open_ = false;
  services_.reset();
  locator_.reset();
  apartment_.reset();
}

}  // namespace sections::wmi
