#include "sections/wmi/wmi_connection.h"

#include <cstdint>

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
  apartment_ = wmi.EnterMultithreadedApartment();
  if (!apartment_) return false;
  if (!SecuritySet(wmi.InitializeSecurity()) || !(locator_ = wmi.CreateLocator())) {
    apartment_.reset();
    return false;
  }
  services_ = locator_->ConnectServer(kNamespace);
  if (!services_ || !services_->SetProxyBlanket()) {
    services_.reset();
    locator_.reset();
    apartment_.reset();
    return false;
  }
  open_ = true;
  return true;
}

void WmiConnection::Query(const std::string& wql, const InstanceAction& action) {
  if (!open_) return;
  std::unique_ptr<platform::WmiEnumerator> enumerator = services_->ExecQuery(wql);
  int silentSlices = 0;
  while (enumerator) {
    TickProgress(false);
    platform::WmiNext next = enumerator->Next(kWaitSliceMilliseconds);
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
