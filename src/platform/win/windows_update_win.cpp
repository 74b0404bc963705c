#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include <cstdint>
#include <optional>

#include "platform/win/automatic_updates_interfaces.h"
#include "platform/win/com_apartment_win.h"
#include "platform/win/scoped_handle.h"
#include "platform/windows_update.h"

namespace platform {
namespace {

using win::AutomaticUpdates2Interface;
using win::AutomaticUpdatesInterface;
using win::AutomaticUpdatesResultsInterface;
using win::ScopedCom;

// An initialised VARIANT, cleared on destruction.
class ScopedVariant {
 public:
  ScopedVariant() { ::VariantInit(&value_); }
  ~ScopedVariant() { ::VariantClear(&value_); }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;
  VARIANT* Get() { return &value_; }

 private:
  VARIANT value_;
};

// A property read through `read` (an HRESULT from a VARIANT*), converted to a
// date by the platform's own conversion. An empty value holds no date.
HResult Failure(HRESULT result) { return HResult{static_cast<uint32_t>(result)}; }

template <typename Read>
UpdateDate ReadDate(Read read) {
  ScopedVariant value;
  const HRESULT result = read(value.Get());
  if (FAILED(result)) return UpdateDate::Fail(Failure(result));
  const UpdateDate none = UpdateDate::Ok(std::nullopt);
  if (value.Get()->vt == VT_EMPTY || value.Get()->vt == VT_NULL) return none;
  ScopedVariant converted;
  if (FAILED(::VariantChangeType(converted.Get(), value.Get(), 0, VT_DATE))) return none;
  SYSTEMTIME time = {};
  if (!::VariantTimeToSystemTime(converted.Get()->date, &time)) return none;
  return UpdateDate::Ok(CalendarDate{time.wYear, time.wMonth, time.wDay});
}

class WinResults : public AutomaticUpdatesResults {
 public:
  explicit WinResults(ScopedCom<AutomaticUpdatesResultsInterface> results)
      : results_(std::move(results)) {}
  UpdateDate LastSearchSuccessDate() override {
    return ReadDate([this](VARIANT* v) { return results_.Get()->get_LastSearchSuccessDate(v); });
  }
  UpdateDate LastInstallationSuccessDate() override {
    return ReadDate(
        [this](VARIANT* v) { return results_.Get()->get_LastInstallationSuccessDate(v); });
  }

 private:
  ScopedCom<AutomaticUpdatesResultsInterface> results_;
};

class WinUpdates : public AutomaticUpdates {
 public:
  explicit WinUpdates(ScopedCom<AutomaticUpdatesInterface> updates)
      : updates_(std::move(updates)) {}
  ComResult<bool> ServiceEnabled() override {
    VARIANT_BOOL enabled = VARIANT_FALSE;
    const HRESULT result = updates_.Get()->get_ServiceEnabled(&enabled);
    if (FAILED(result)) return ComResult<bool>::Fail(Failure(result));
    return ComResult<bool>::Ok(enabled != VARIANT_FALSE);
  }

 private:
  ScopedCom<AutomaticUpdatesInterface> updates_;
};

class WinUpdates2 : public AutomaticUpdates2 {
 public:
  explicit WinUpdates2(ScopedCom<AutomaticUpdates2Interface> updates)
      : updates_(std::move(updates)) {}
  ComResult<std::unique_ptr<AutomaticUpdatesResults>> Results() override {
    using Read = ComResult<std::unique_ptr<AutomaticUpdatesResults>>;
    AutomaticUpdatesResultsInterface* raw = nullptr;
    const HRESULT status = updates_.Get()->get_Results(&raw);
    ScopedCom<AutomaticUpdatesResultsInterface> results(raw);
    if (FAILED(status)) return Read::Fail(Failure(status));
    if (!results.IsValid()) return Read::Fail(kEFail);
    return Read::Ok(std::make_unique<WinResults>(std::move(results)));
  }

 private:
  ScopedCom<AutomaticUpdates2Interface> updates_;
};

// The automatic-updates object through `Interface`, held by `Object`.
template <typename Contract, typename Object, typename Interface>
ComResult<std::unique_ptr<Contract>> Create(const IID& iid) {
  using Created = ComResult<std::unique_ptr<Contract>>;
  void* raw = nullptr;
  const HRESULT result =
      ::CoCreateInstance(win::kClsidAutomaticUpdates, nullptr, CLSCTX_INPROC_SERVER, iid, &raw);
  ScopedCom<Interface> object(static_cast<Interface*>(SUCCEEDED(result) ? raw : nullptr));
  if (FAILED(result)) return Created::Fail(Failure(result));
  if (!object.IsValid()) return Created::Fail(kEFail);
  return Created::Ok(std::make_unique<Object>(std::move(object)));
}

class WinWindowsUpdateAgent : public WindowsUpdateAgent {
 public:
  ComResult<std::unique_ptr<ComApartment>> EnterComApartment() override {
    // A window thread may already be in a single-threaded apartment (the
    // input method enters one): that refusal leaves its apartment to serve
    // the query, untouched.
    return win::EnterComApartment(ApartmentModel::kMultithreaded);
  }

  ComResult<std::unique_ptr<AutomaticUpdates>> CreateAutomaticUpdates() override {
    return Create<AutomaticUpdates, WinUpdates, AutomaticUpdatesInterface>(
        win::kIidAutomaticUpdates);
  }

  ComResult<std::unique_ptr<AutomaticUpdates2>> CreateAutomaticUpdates2() override {
    return Create<AutomaticUpdates2, WinUpdates2, AutomaticUpdates2Interface>(
        win::kIidAutomaticUpdates2);
  }
};

}  // namespace

WindowsUpdateAgent& GetWindowsUpdateAgent() {
  static WinWindowsUpdateAgent agent;
  return agent;
}

}  // namespace platform
