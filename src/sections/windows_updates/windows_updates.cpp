#include "sections/windows_updates/windows_updates.h"

#include <cstdio>
#include <memory>

#include "platform/windows_update.h"

namespace sections::windows_updates {

namespace {

// "%Y.%m.%d"; a property that holds no date says so.
std::string DateText(const platform::UpdateDate& date) {
  if (!date.date) return "unknown";
  char text[40];
  std::snprintf(text, sizeof text, "%d.%02d.%02d", date.date->year, date.date->month,
                date.date->day);
  return text;
}

}  // namespace

std::string WindowsUpdatesText() {
  platform::WindowsUpdateAgent& agent = platform::GetWindowsUpdateAgent();
  const std::unique_ptr<platform::AutomaticUpdates> updates = agent.CreateAutomaticUpdates();
  if (!updates) return "Windows Updates: cannot initialize.";
  const std::optional<bool> enabled = updates->ServiceEnabled();
  if (!enabled) return "Windows Updates: cannot get service status.";
  if (!*enabled) return "Windows Updates: service disabled.";
  const std::unique_ptr<platform::AutomaticUpdates2> updates2 = agent.CreateAutomaticUpdates2();
  if (!updates2) return "Windows Updates: cannot get IAutomaticUpdates2 interface.";
  const std::unique_ptr<platform::AutomaticUpdatesResults> results = updates2->Results();
  if (!results) return "Windows Updates: cannot get results of updates.";

  std::string text;
  const platform::UpdateDate search = results->LastSearchSuccessDate();
  if (search.read) text += "Windows Updates: last successful search: " + DateText(search);
  const platform::UpdateDate installation = results->LastInstallationSuccessDate();
  if (installation.read) {
    if (text.size() > 1) text += "\r\n";
    text += "Windows Updates: last successful installation: " + DateText(installation);
  }
  return text;
}

std::string Section() {
  const std::unique_ptr<platform::ComApartment> com =
      platform::GetWindowsUpdateAgent().EnterComApartment();
  return WindowsUpdatesText();
}

}  // namespace sections::windows_updates
