// The Windows Update Agent's automatic-updates objects (COM, in-process).
#pragma once

#include <memory>
#include <optional>

#include "platform/com_apartment.h"
#include "platform/hresult.h"

namespace platform {

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

// A date property of the results, read: the date its value converts to
// (nothing when it holds no date).
using UpdateDate = ComResult<std::optional<CalendarDate>>;

class AutomaticUpdatesResults {
 public:
  virtual ~AutomaticUpdatesResults() = default;
  virtual UpdateDate LastSearchSuccessDate() = 0;
  virtual UpdateDate LastInstallationSuccessDate() = 0;
};

// The object through IAutomaticUpdates; released on destruction.
class AutomaticUpdates {
 public:
  virtual ~AutomaticUpdates() = default;
  virtual ComResult<bool> ServiceEnabled() = 0;
};

// The object through IAutomaticUpdates2; released on destruction.
class AutomaticUpdates2 {
 public:
  virtual ~AutomaticUpdates2() = default;
  // Fails when the property cannot be read or holds no object.
  virtual ComResult<std::unique_ptr<AutomaticUpdatesResults>> Results() = 0;
};

class WindowsUpdateAgent {
 public:
  virtual ~WindowsUpdateAgent() = default;
  // Enters the multithreaded apartment; fails when COM could not be entered
  // (then there is nothing to leave).
  virtual ComResult<std::unique_ptr<ComApartment>> EnterComApartment() = 0;
  // CoCreateInstance of the automatic-updates class, in-process; fails as
  // when COM is not initialised on the thread.
  virtual ComResult<std::unique_ptr<AutomaticUpdates>> CreateAutomaticUpdates() = 0;
  virtual ComResult<std::unique_ptr<AutomaticUpdates2>> CreateAutomaticUpdates2() = 0;
};

WindowsUpdateAgent& GetWindowsUpdateAgent();

}  // namespace platform
