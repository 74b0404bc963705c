#include "sections/windows_updates/windows_updates.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "platform/windows_update.h"

namespace sections::windows_updates {

namespace {

// "%Y.%m.%d"; a property that holds no date says so.
std::string DateText(const std::optional<platform::CalendarDate>& date) {
  if (!date) return "unknown";
  char text[40];
  std::snprintf(text, sizeof text, "%d.%02d.%02d", date->year, date->month, date->day);
  return text;
}

}  // namespace

std::string WindowsUpdatesText() {
  platform::WindowsUpdateAgent& agent = platform::GetWindowsUpdateAgent();
  const auto updates = agent.CreateAutomaticUpdates();
  if (!updates) return "Windows Updates: cannot initialize.";
  const platform::ComResult<bool> enabled = (*updates)->ServiceEnabled();
  if (!enabled) return "Windows Updates: cannot get service status.";
  if (!*enabled) return "Windows Updates: service disabled.";
  const auto updates2 = agent.CreateAutomaticUpdates2();
  if (!updates2) return "Windows Updates: cannot get IAutomaticUpdates2 interface.";
  const auto results = (*updates2)->Results();
  if (!results) return "Windows Updates: cannot get results of updates.";

  std::string text;
  const platform::UpdateDate search = (*results)->LastSearchSuccessDate();
  if (search) text += "Windows Updates: last successful search: " + DateText(*search);
  const platform::UpdateDate installation = (*results)->LastInstallationSuccessDate();
  if (installation) {
    if (text.size() > 1) text += "\r\n";
    text += "Windows Updates: last successful installation: " + DateText(*installation);
  }
  return text;
}

std::string Section() {
  // Held, when entered, while the text is gathered.
  const auto com = platform::GetWindowsUpdateAgent().EnterComApartment();
  return WindowsUpdatesText();
}

}  // namespace sections::windows_updates
