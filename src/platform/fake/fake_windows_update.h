// The Windows Update Agent as the test describes it, step by step.
#pragma once

#include <optional>

#include "platform/windows_update.h"

namespace fake {

// A date property as the test describes it: whether it can be read and,
// read, the date it holds (nothing: no date).
struct UpdateDateProperty {
  bool read = false;
  std::optional<platform::CalendarDate> date;
};

class FakeWindowsUpdateAgent : public platform::WindowsUpdateAgent {
 public:
  platform::ComResult<std::unique_ptr<platform::ComApartment>> EnterComApartment() override;
  platform::ComResult<std::unique_ptr<platform::AutomaticUpdates>> CreateAutomaticUpdates()
      override;
  platform::ComResult<std::unique_ptr<platform::AutomaticUpdates2>> CreateAutomaticUpdates2()
      override;

  bool comRefused = false;
  // Apartments entered and not yet left; creation needs one, as on Windows.
  int comApartments = 0;
  bool createFails = false;
  std::optional<bool> serviceEnabled = true;  // nothing: the read fails
  bool create2Fails = false;
  bool resultsFail = false;
  UpdateDateProperty lastSearch;
  UpdateDateProperty lastInstallation;
  // Objects handed out and not yet released.
  int liveObjects = 0;
};

FakeWindowsUpdateAgent& WindowsUpdateAgent();

}  // namespace fake
