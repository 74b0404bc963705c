#include "platform/win/com_apartment_win.h"

#include <windows.h>
#include <objbase.h>

#include <cstdint>

namespace platform {
namespace win {
namespace {

class WinComApartment : public ComApartment {
 public:
  ~WinComApartment() override { ::CoUninitialize(); }
};

}  // namespace

ComResult<std::unique_ptr<ComApartment>> EnterComApartment(ApartmentModel model) {
  using Entered = ComResult<std::unique_ptr<ComApartment>>;
  const HRESULT entered = model == ApartmentModel::kMultithreaded
                              ? ::CoInitializeEx(nullptr, COINIT_MULTITHREADED)
                              : ::CoInitialize(nullptr);
  if (FAILED(entered)) return Entered::Fail(HResult{static_cast<uint32_t>(entered)});
  try {
    return Entered::Ok(std::make_unique<WinComApartment>());
  } catch (...) {
    ::CoUninitialize();
    throw;
  }
}

}  // namespace win
}  // namespace platform
