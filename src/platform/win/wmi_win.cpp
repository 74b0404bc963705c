#include <windows.h>
#include <objbase.h>
#include <oleauto.h>
#include <wbemidl.h>

#include <cstdint>

#include "platform/wmi.h"
#include "platform/wmi_value_decoding.h"
#include "platform/win/com_apartment_win.h"
#include "platform/win/scoped_com.h"
#include "platform/win/wmi_variant_pieces_win.h"
#include "platform/win/wide_text.h"

namespace platform {
namespace {

using win::ScopedBstr;
using win::ScopedCom;

HResult Failure(HRESULT result) { return HResult{static_cast<uint32_t>(result)}; }

ScopedBstr Bstr(const std::string& text) {
  return ScopedBstr(::SysAllocString(win::WideFromAnsi(text).c_str()));
}

class WinInstance : public WmiInstance {
 public:
  explicit WinInstance(ScopedCom<IWbemClassObject> object) : object_(std::move(object)) {}

  ComResult<WmiValue> Get(const std::string& name) const override {
    const std::wstring wide = win::WideFromAnsi(name);
    win::ScopedVariant holder;
    const HRESULT result = object_.Get()->Get(wide.c_str(), 0, &holder.value, nullptr, nullptr);
    if (FAILED(result)) return ComResult<WmiValue>::Fail(Failure(result));
    return ComResult<WmiValue>::Ok(DecodeWmiVariant(win::PiecesOf(holder.value)));
  }

 private:
  ScopedCom<IWbemClassObject> object_;
};

class WinEnumerator : public WmiEnumerator {
 public:
  explicit WinEnumerator(ScopedCom<IEnumWbemClassObject> enumerator)
      : enumerator_(std::move(enumerator)) {}

  WmiNext Next(uint32_t timeoutMilliseconds) override {
    IWbemClassObject* raw = nullptr;
    ULONG returned = 0;
    const HRESULT result = enumerator_.Get()->Next(static_cast<LONG>(timeoutMilliseconds), 1,
                                                   &raw, &returned);
    ScopedCom<IWbemClassObject> object(raw);
    WmiNext next;
    // Only the count says whether an instance came back.
    if (returned == 0 || !object.IsValid()) {
      next.timedOut = result == WBEM_S_TIMEDOUT;
      return next;
    }
    next.instance = std::make_unique<WinInstance>(std::move(object));
    return next;
  }

 private:
  ScopedCom<IEnumWbemClassObject> enumerator_;
};

class WinServices : public WmiServices {
 public:
  explicit WinServices(ScopedCom<IWbemServices> services) : services_(std::move(services)) {}

  ComStatus SetProxyBlanket() override {
    const HRESULT result = ::CoSetProxyBlanket(services_.Get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE,
                                               nullptr, RPC_C_AUTHN_LEVEL_CALL,
                                               RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    return SUCCEEDED(result) ? ComStatus::Ok() : ComStatus::Fail(Failure(result));
  }

  ComResult<std::unique_ptr<WmiEnumerator>> ExecQuery(const std::string& wql) override {
    using Started = ComResult<std::unique_ptr<WmiEnumerator>>;
    const ScopedBstr language = Bstr("WQL");
    const ScopedBstr query = Bstr(wql);
    IEnumWbemClassObject* raw = nullptr;
    const HRESULT result = services_.Get()->ExecQuery(language.Get(), query.Get(),
                                                      WBEM_FLAG_FORWARD_ONLY, nullptr, &raw);
    ScopedCom<IEnumWbemClassObject> enumerator(raw);
    if (FAILED(result)) return Started::Fail(Failure(result));
    if (!enumerator.IsValid()) return Started::Fail(kEFail);
    return Started::Ok(std::make_unique<WinEnumerator>(std::move(enumerator)));
  }

 private:
  ScopedCom<IWbemServices> services_;
};

class WinLocator : public WmiLocator {
 public:
  explicit WinLocator(ScopedCom<IWbemLocator> locator) : locator_(std::move(locator)) {}

  ComResult<std::unique_ptr<WmiServices>> ConnectServer(const std::string& nameSpace) override {
    using Connected = ComResult<std::unique_ptr<WmiServices>>;
    const ScopedBstr resource = Bstr(nameSpace);
    IWbemServices* raw = nullptr;
    const HRESULT result = locator_.Get()->ConnectServer(resource.Get(), nullptr, nullptr,
                                                         nullptr, 0, nullptr, nullptr, &raw);
    ScopedCom<IWbemServices> services(raw);
    if (FAILED(result)) return Connected::Fail(Failure(result));
    if (!services.IsValid()) return Connected::Fail(kEFail);
    return Connected::Ok(std::make_unique<WinServices>(std::move(services)));
  }

 private:
  ScopedCom<IWbemLocator> locator_;
};

class WinWmi : public Wmi {
 public:
  ComResult<std::unique_ptr<ComApartment>> EnterMultithreadedApartment() override {
    return win::EnterComApartment(ApartmentModel::kMultithreaded);
  }

  ComStatus InitializeSecurity() override {
    const HRESULT result =
        ::CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
                               RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
    if (SUCCEEDED(result)) return ComStatus::Ok();
    return ComStatus::Fail(Failure(result));
  }

  ComResult<std::unique_ptr<WmiLocator>> CreateLocator() override {
    using Created = ComResult<std::unique_ptr<WmiLocator>>;
    IWbemLocator* raw = nullptr;
    const HRESULT result = ::CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER,
                                              IID_IWbemLocator, reinterpret_cast<void**>(&raw));
    ScopedCom<IWbemLocator> locator(raw);
    if (FAILED(result)) return Created::Fail(Failure(result));
    if (!locator.IsValid()) return Created::Fail(kEFail);
    return Created::Ok(std::make_unique<WinLocator>(std::move(locator)));
  }
};

}  // namespace

Wmi& GetWmi() {
  static WinWmi wmi;
  return wmi;
}

}  // namespace platform
