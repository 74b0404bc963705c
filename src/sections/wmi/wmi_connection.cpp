#include "sections/wmi/wmi_connection.h"

#include "common/progress.h"

namespace sections::wmi {

using common::TickProgress;

namespace {
constexpr char kNamespace[] = "ROOT\\CIMV2";
}  // namespace

bool WmiConnection::Open() {
  Close();
  apartment_ = platform::GetWmi().EnterMultithreadedApartment();
  if (!apartment_) return false;
  if (!apartment_->InitializeSecurity() || !(locator_ = apartment_->CreateLocator())) {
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
  while (enumerator) {
    TickProgress(false);
    std::unique_ptr<platform::WmiInstance> instance = enumerator->Next();
    if (!instance) break;
    action(*instance);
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
