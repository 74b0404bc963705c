#include "sections/crash_dumps/crash_dump_listing.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "common/day_distance.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/folder_search.h"
#include "platform/shell_folders.h"
#include "common/progress.h"
#include "common/report_text.h"
#include "sections/crash_dumps/dump_info.h"

namespace sections::crash_dumps {
namespace {

bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

bool IsFolder(const platform::FoundEntry& entry) {
  return (entry.attributes & platform::kFileAttributeDirectory) != 0;
}

std::optional<platform::CalendarTime> CreationTime(const platform::FoundEntry& entry) {
  const platform::Result<platform::CalendarTime> time =
      platform::GetFileSystem().ToCalendar(entry.creation);
  if (!time) return std::nullopt;
  return *time;
}

// The search of `folder` + `pattern`, never cut short: a pattern past the
// system's path limit finds nothing.
platform::Result<std::unique_ptr<platform::FolderSearch>> Search(const std::string& folder,
                                                                 const std::string& pattern) {
  return platform::GetFolderSearches().FindFirst(folder + pattern);
}

}  // namespace

std::string CrashDumpListing::TakeText() {
  std::string text;
  text.swap(text_);
  return text;
}

void CrashDumpListing::ListCrashDumps(const std::string& folder, const std::string& pattern,
                                      bool kernelDumps) {
  const size_t start = text_.size();
  text_ += "[D] " + folder + "\r\n";
  platform::Result<std::unique_ptr<platform::FolderSearch>> search =
      Search(folder, pattern.empty() ? "*" : pattern);
  if (!search) {
    text_.resize(start);
    return;
  }
  const platform::LocalTime now = platform::GetClock().Now();
  do {
    common::TickProgress(false);
    const platform::FoundEntry& entry = (*search)->Entry();
    if (IsDotEntry(entry.name)) continue;
    if (IsFolder(entry)) {
      ListFolderAt(folder + "\\" + entry.name + "\\", 1);
      text_ += "[D] " + folder + "\r\n";
      continue;
    }
    const std::optional<platform::CalendarTime> created = CreationTime(entry);
    if (!created) continue;
    text_ += " [F] " + entry.name + "; " +
             common::FormatTimeStamp(created->year, created->month, created->day, created->hour,
                                     created->minute, created->second) +
             "\r\n";
    const long long age = common::ApproximateDayDistance(
        created->year, created->month, created->day, now.year, now.month, now.day);
    if (age < kRecentDumpDays) Analyze(folder + "\\" + entry.name, kernelDumps);
  } while ((*search)->Next());
}

void CrashDumpListing::Analyze(const std::string& dumpPath, bool kernelDump) {
  const uint32_t limit = budget_.NextLimit();
  // With the budget spent, dumps are listed without their analysis.
  if (limit == 0) return;
  const std::optional<std::string> windows =
      platform::GetShellFolders().SpecialFolderPath(platform::kCsidlWindows);
  const std::string imagePath = windows ? *windows + "\\system32\\drivers\\" : std::string();
  platform::Clock& clock = platform::GetClock();
  const uint32_t started = clock.TickCount();
  {
    DumpInfo dumpInfo(limit);
    text_ += dumpInfo.AnalyzeDump(dumpPath, imagePath, imagePath, kernelDump);
  }
  budget_.Spend(clock.TickCount() - started);
}

void CrashDumpListing::ListFolder(const std::string& folder) { ListFolderAt(folder, 0); }

void CrashDumpListing::ListFolderAt(const std::string& folder, int depth) {
  if (depth > kMaxFolderDepth) return;
  platform::Result<std::unique_ptr<platform::FolderSearch>> search = Search(folder, "*");
  if (!search) return;
  text_ += "[D] " + folder + "\r\n";
  do {
    common::TickProgress(false);
    const platform::FoundEntry& entry = (*search)->Entry();
    if (IsDotEntry(entry.name)) continue;
    if (IsFolder(entry)) {
      ListFolderAt(folder + "\\" + entry.name + "\\", depth + 1);
      text_ += "[D] " + folder + "\r\n";
      continue;
    }
    const std::optional<platform::CalendarTime> created = CreationTime(entry);
    if (!created) continue;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d.%02d.%02d", created->year, created->month,
                  created->day);
    text_ += " [F] " + entry.name + "; " + stamp + "\r\n";
  } while ((*search)->Next());
}

}  // namespace sections::crash_dumps
