#include "triage/report_diff.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "triage/event_line.h"
#include "triage/report_texts.h"
#include "triage/text_match.h"

namespace triage {
namespace {

using Lines = std::vector<std::string>;

constexpr size_t Length(const char* text) { return std::char_traits<char>::length(text); }

// The lines of every section of one kind, headers left out.
Lines LinesOf(const std::vector<ReportSection>& sections, Section section) {
  Lines lines;
  for (const ReportSection& part : sections) {
    if (part.section != section) continue;
    for (size_t i = 1; i < part.lines.size(); ++i)
      lines.emplace_back(TrimRight(part.lines[i].text));
  }
  return lines;
}

const char* TitleOf(Section section) {
  for (const SectionStart& start : kSectionStarts)
    if (start.section == section) return start.title;
  return kReportTitleName;
}

// a minus b, as multisets, in the order of a.
Lines Minus(const Lines& a, const Lines& b) {
  std::multiset<std::string> rest(b.begin(), b.end());
  Lines out;
  for (const std::string& line : a) {
    const auto found = rest.find(line);
    if (found != rest.end())
      rest.erase(found);
    else
      out.push_back(line);
  }
  return out;
}

// --- Files Information -------------------------------------------------

struct FileFacts {
  std::string version;
  std::string load;
  std::string size;
  std::string md5;
  bool missing = false;
};

struct FilesPart {
  std::map<std::string, FileFacts> files;
  Lines order;  // paths in report order
  Lines dumps;  // " [F] " lines
};

bool IsFilesFrameLine(const std::string& line) {
  return line == kFilesGroupLine || line == kFilesDriversLine ||
         line == TrimRight(kDriversNotFound) || line == TrimRight(kFilesVelnorNote);
}

FilesPart ParseFiles(const Lines& lines) {
  FilesPart part;
  std::string path;  // of the entry being read; empty between entries
  bool inDumps = false;
  for (const std::string& line : lines) {
    if (StartsWith(line, kDumpFolderPrefix)) inDumps = true;
    if (inDumps) {
      if (StartsWith(line, kDumpFilePrefix)) part.dumps.push_back(line);
      continue;
    }
    if (line.empty()) {
      path.clear();
      continue;
    }
    if (path.empty()) {
      if (IsFilesFrameLine(line)) continue;
      path = line;
      part.order.push_back(path);
      part.files[path] = FileFacts();
      continue;
    }
    FileFacts& facts = part.files[path];
    if (line == TrimRight(kFileNotFound)) facts.missing = true;
    if (StartsWith(line, kFileVersionPrefix)) {
      const std::string_view rest = std::string_view(line).substr(Length(kFileVersionPrefix));
      facts.version = std::string(rest.substr(0, rest.find(' ')));
    }
    if (Matches(line, kLoadOk, Match::kContains)) facts.load = "OK";
    if (Matches(line, kLoadFailed, Match::kContains)) facts.load = "FAILED";
    if (StartsWith(line, kFileSizePrefix)) {
      const std::string_view rest = std::string_view(line).substr(Length(kFileSizePrefix));
      facts.size = std::string(rest.substr(0, rest.find(kFileSizeEnd)));
    }
    if (StartsWith(line, kFileMd5Prefix)) facts.md5 = line.substr(Length(kFileMd5Prefix));
  }
  return part;
}

void Compare(const char* what, const std::string& before, const std::string& after,
             std::string& text) {
  if (before == after) return;
  if (!text.empty()) text += "; ";
  text += std::string(what) + " " + (before.empty() ? "(none)" : before) + " -> " +
          (after.empty() ? "(none)" : after);
}

void DiffFiles(const Lines& before, const Lines& after, std::vector<Change>& changes) {
  const std::string title = TitleOf(Section::kFiles);
  const FilesPart old = ParseFiles(before);
  const FilesPart now = ParseFiles(after);
  for (const std::string& path : old.order)
    if (!now.files.count(path)) changes.push_back({title, "removed", path});
  for (const std::string& path : now.order) {
    const auto found = old.files.find(path);
    if (found == old.files.end()) {
      changes.push_back({title, "added", path});
      continue;
    }
    const FileFacts& a = found->second;
    const FileFacts& b = now.files.at(path);
    std::string text;
    Compare("found", a.missing ? "no" : "yes", b.missing ? "no" : "yes", text);
    Compare("version", a.version, b.version, text);
    Compare("load", a.load, b.load, text);
    Compare("size", a.size, b.size, text);
    Compare("MD5", a.md5, b.md5, text);
    if (!text.empty()) changes.push_back({title, "changed", path + ": " + text});
  }
  for (const std::string& dump : Minus(now.dumps, old.dumps))
    changes.push_back({title, "added", "crash dump" + dump});
  for (const std::string& dump : Minus(old.dumps, now.dumps))
    changes.push_back({title, "removed", "crash dump" + dump});
}

// --- Devices --------------------------------------------------------------

// Device line -> its problem lines ("" for none), one per listed device;
// and the device lines in report order.
struct DevicesPart {
  std::map<std::string, Lines> statuses;
  Lines order;
};

DevicesPart ParseDevices(const Lines& lines) {
  DevicesPart part;
  Lines* statuses = nullptr;
  for (const std::string& line : lines) {
    if (StartsWith(line, kDeviceProblemPrefix)) {
      if (statuses && !statuses->empty() && statuses->back().empty()) statuses->back() = line;
      continue;
    }
    if (Trim(line).empty()) continue;
    if (!part.statuses.count(line)) part.order.push_back(line);
    statuses = &part.statuses[line];
    statuses->emplace_back();
  }
  return part;
}

std::string Problem(const std::string& status) { return status.empty() ? "no problem" : status; }

void DiffDevices(Section section, const Lines& before, const Lines& after,
                 std::vector<Change>& changes) {
  const std::string title = TitleOf(section);
  const DevicesPart old = ParseDevices(before);
  const DevicesPart now = ParseDevices(after);
  // The new report's order, then the devices that went.
  Lines names = now.order;
  for (const std::string& device : old.order)
    if (!now.statuses.count(device)) names.push_back(device);
  for (const std::string& device : names) {
    const auto a = old.statuses.find(device);
    const auto b = now.statuses.find(device);
    const Lines none;
    const Lines& oldStatuses = a == old.statuses.end() ? none : a->second;
    const Lines& newStatuses = b == now.statuses.end() ? none : b->second;
    const Lines went = Minus(oldStatuses, newStatuses);
    const Lines came = Minus(newStatuses, oldStatuses);
    const size_t paired = std::min(went.size(), came.size());
    for (size_t i = 0; i < paired; ++i)
      changes.push_back({title, "changed",
                         device + " : " + Problem(went[i]) + " -> " + Problem(came[i])});
    for (size_t i = paired; i < went.size(); ++i)
      changes.push_back({title, "removed",
                         device + (went[i].empty() ? "" : " : " + went[i])});
    for (size_t i = paired; i < came.size(); ++i)
      changes.push_back({title, "added", device + (came[i].empty() ? "" : " : " + came[i])});
  }
}

// --- Software ---------------------------------------------------------------

std::string SoftwareName(const std::string& line) {
  size_t end = line.find(kSoftwareVersion);
  end = std::min(end, line.find(kSoftwareInstallDate));
  return std::string(TrimRight(std::string_view(line).substr(0, end)));
}

void DiffSoftware(Section section, const Lines& before, const Lines& after,
                  std::vector<Change>& changes) {
  const std::string title = TitleOf(section);
  Lines removed = Minus(before, after);
  Lines added = Minus(after, before);
  removed.erase(std::remove(removed.begin(), removed.end(), ""), removed.end());
  added.erase(std::remove(added.begin(), added.end(), ""), added.end());
  for (auto old = removed.begin(); old != removed.end();) {
    const auto match = std::find_if(added.begin(), added.end(), [&](const std::string& line) {
      return SoftwareName(line) == SoftwareName(*old);
    });
    if (match == added.end()) {
      ++old;
      continue;
    }
    changes.push_back({title, "changed", *old + " -> " + *match});
    added.erase(match);
    old = removed.erase(old);
  }
  for (const std::string& line : added) changes.push_back({title, "added", line});
  for (const std::string& line : removed) changes.push_back({title, "removed", line});
}

// --- Events -----------------------------------------------------------------

Lines EventStarts(const Lines& lines) {
  Lines starts;
  for (const std::string& line : lines)
    if (EventSource(line)) starts.push_back(line);
  return starts;
}

void DiffEvents(Section section, const Lines& before, const Lines& after,
                std::vector<Change>& changes) {
  for (const std::string& line : Minus(EventStarts(after), EventStarts(before)))
    changes.push_back({TitleOf(section), "new event", line});
}

// --- Everything else ----------------------------------------------------------

// The line without what changes on every run, or nothing for a line that
// only holds such a figure.
std::optional<std::string> Steady(const std::string& line) {
  for (const char* volatilePrefix :
       {kDateLinePrefix, kRamFreePrefix, kSwapFreePrefix, kCpuUsagePrefix, kCpuCurrentSpeedPrefix})
    if (StartsWith(line, volatilePrefix)) return std::nullopt;
  if (StartsWith(line, kDiskPrefix)) {
    const size_t free = line.find(kDiskFree);
    if (free != std::string::npos) return line.substr(0, free) + kMegabytes;
  }
  return line;
}

void DiffLines(Section section, const Lines& before, const Lines& after,
               std::vector<Change>& changes) {
  const auto steady = [](const Lines& lines) {
    Lines out;
    for (const std::string& line : lines)
      if (auto kept = Steady(line); kept && !kept->empty()) out.push_back(*kept);
    return out;
  };
  const Lines a = steady(before);
  const Lines b = steady(after);
  for (const std::string& line : Minus(a, b))
    changes.push_back({TitleOf(section), "removed", line});
  for (const std::string& line : Minus(b, a)) changes.push_back({TitleOf(section), "added", line});
}

}  // namespace

std::vector<Change> DiffReports(const std::vector<ReportSection>& before,
                                const std::vector<ReportSection>& after) {
  std::vector<Change> changes;
  for (const SectionStart& start : kSectionStarts) {
    const Section section = start.section;
    // Product logs grow and processes change on every run.
    if (section == Section::kProcesses || section == Section::kProductLog ||
        section == Section::kLogFile2 || section == Section::kQuorraLog)
      continue;
    const Lines a = LinesOf(before, section);
    const Lines b = LinesOf(after, section);
    switch (section) {
      case Section::kFiles:
        DiffFiles(a, b, changes);
        break;
      case Section::kUsbControllers:
      case Section::kMediaDevices:
      case Section::kImagingDevices:
      case Section::kOtherDevices:
        DiffDevices(section, a, b, changes);
        break;
      case Section::kInstalledSoftware:
      case Section::kRuntimes:
        DiffSoftware(section, a, b, changes);
        break;
      case Section::kApplicationEvents:
      case Section::kSetupEvents:
      case Section::kSystemEvents:
        DiffEvents(section, a, b, changes);
        break;
      default:
        DiffLines(section, a, b, changes);
        break;
    }
  }
  return changes;
}

}  // namespace triage
