#include "platform/win/com_apartment_win.h"

#include <windows.h>
#include <objbase.h>

namespace platform {
namespace win {
namespace {

class WinComApartment : public ComApartment {
 public:
  ~WinComApartment() override { ::CoUninitialize(); }
};

}  // namespace

std::unique_ptr<ComApartment> EnterComApartment(ApartmentModel model) {
  const HRESULT entered = model == ApartmentModel::kMultithreaded
                              ? ::CoInitializeEx(nullptr, COINIT_MULTITHREADED)
                              : ::CoInitialize(nullptr);
  if (FAILED(entered)) return nullptr;
  try {
    return std::make_unique<WinComApartment>();
  } catch (...) {
    ::CoUninitialize();
    throw;
  }
}

}  // namespace win
}  // namespace platform
