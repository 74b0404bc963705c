#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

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
template <typename Read>
UpdateDate ReadDate(Read read) {
  UpdateDate date;
  ScopedVariant value;
  if (FAILED(read(value.Get()))) return date;
  date.read = true;
  if (value.Get()->vt == VT_EMPTY || value.Get()->vt == VT_NULL) return date;
  ScopedVariant converted;
  if (FAILED(::VariantChangeType(converted.Get(), value.Get(), 0, VT_DATE))) return date;
  SYSTEMTIME time = {};
  if (!::VariantTimeToSystemTime(converted.Get()->date, &time)) return date;
  date.date = CalendarDate{time.wYear, time.wMonth, time.wDay};
  return date;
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
  std::optional<bool> ServiceEnabled() override {
    VARIANT_BOOL enabled = VARIANT_FALSE;
    if (FAILED(updates_.Get()->get_ServiceEnabled(&enabled))) return std::nullopt;
    return enabled != VARIANT_FALSE;
  }

 private:
  ScopedCom<AutomaticUpdatesInterface> updates_;
};

class WinUpdates2 : public AutomaticUpdates2 {
 public:
  explicit WinUpdates2(ScopedCom<AutomaticUpdates2Interface> updates)
      : updates_(std::move(updates)) {}
  std::unique_ptr<AutomaticUpdatesResults> Results() override {
    AutomaticUpdatesResultsInterface* raw = nullptr;
    const HRESULT status = updates_.Get()->get_Results(&raw);
    ScopedCom<AutomaticUpdatesResultsInterface> results(raw);
    if (FAILED(status) || !results.IsValid()) return nullptr;
    return std::make_unique<WinResults>(std::move(results));
  }

 private:
  ScopedCom<AutomaticUpdates2Interface> updates_;
};

template <typename Interface>
ScopedCom<Interface> Create(const IID& iid) {
  void* raw = nullptr;
  if (FAILED(::CoCreateInstance(win::kClsidAutomaticUpdates, nullptr, CLSCTX_INPROC_SERVER, iid,
                                &raw)))
    return ScopedCom<Interface>();
  return ScopedCom<Interface>(static_cast<Interface*>(raw));
}

class WinWindowsUpdateAgent : public WindowsUpdateAgent {
 public:
  std::unique_ptr<ComApartment> EnterComApartment() override {
    // A window thread may already be in a single-threaded apartment (the
    // input method enters one): that refusal leaves its apartment to serve
    // the query, untouched.
    ComResult<std::unique_ptr<ComApartment>> entered =
        win::EnterComApartment(ApartmentModel::kMultithreaded);
    return entered ? std::move(entered).value() : nullptr;
  }

  std::unique_ptr<AutomaticUpdates> CreateAutomaticUpdates() override {
    ScopedCom<AutomaticUpdatesInterface> updates =
        Create<AutomaticUpdatesInterface>(win::kIidAutomaticUpdates);
    if (!updates.IsValid()) return nullptr;
    return std::make_unique<WinUpdates>(std::move(updates));
  }

  std::unique_ptr<AutomaticUpdates2> CreateAutomaticUpdates2() override {
    ScopedCom<AutomaticUpdates2Interface> updates =
        Create<AutomaticUpdates2Interface>(win::kIidAutomaticUpdates2);
    if (!updates.IsValid()) return nullptr;
    return std::make_unique<WinUpdates2>(std::move(updates));
  }
};

}  // namespace

WindowsUpdateAgent& GetWindowsUpdateAgent() {
  static WinWindowsUpdateAgent agent;
  return agent;
}

}  // namespace platform
