#include "triage/diff/diff_lines.h"

#include <algorithm>
#include <unordered_map>

#include "triage/layout/report_texts.h"
#include "triage/diff/text_table.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

constexpr size_t Length(const char* text) { return std::char_traits<char>::length(text); }

struct FileFacts {
  std::string version;
  std::string load;
  std::string size;
  std::string md5;
  bool missing = false;
  uint64_t number = 0;
};

struct FilesPart {
  std::unordered_map<std::string_view, FileFacts> files;
  Lines order;  // paths in report order
  Lines dumps;  // " [F] " lines
};

bool IsFilesFrameLine(std::string_view line) {
  return line == kFilesGroupLine || line == kFilesDriversLine ||
         line == TrimRight(kDriversNotFound) || line == TrimRight(kFilesVelnorNote);
}

FilesPart ParseFiles(const Lines& lines) {
  FilesPart part;
  std::string_view path;  // of the entry being read; empty between entries
  bool inDumps = false;
  for (const NumberedLine& numbered : lines) {
    const std::string_view line = numbered.text;
    if (StartsWith(line, kDumpFolderPrefix)) inDumps = true;
    if (inDumps) {
      if (StartsWith(line, kDumpFilePrefix)) part.dumps.push_back(numbered);
      continue;
    }
    if (line.empty()) {
      path = std::string_view();
      continue;
    }
    if (path.empty()) {
      if (IsFilesFrameLine(line)) continue;
      part.order.push_back(numbered);
      part.files[line] = FileFacts();
      part.files[line].number = numbered.number;
      path = line;
      continue;
    }
    FileFacts& facts = part.files[path];
    if (line == TrimRight(kFileNotFound)) facts.missing = true;
    if (StartsWith(line, kFileVersionPrefix)) {
      const std::string_view rest = line.substr(Length(kFileVersionPrefix));
      facts.version = std::string(rest.substr(0, rest.find(' ')));
    }
    if (Matches(line, kLoadOk, Match::kContains)) facts.load = "OK";
    if (Matches(line, kLoadFailed, Match::kContains)) facts.load = "FAILED";
    if (StartsWith(line, kFileSizePrefix)) {
      const std::string_view rest = line.substr(Length(kFileSizePrefix));
      facts.size = std::string(rest.substr(0, rest.find(kFileSizeEnd)));
    }
    if (StartsWith(line, kFileMd5Prefix)) facts.md5 = std::string(line.substr(Length(kFileMd5Prefix)));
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

// Device line -> its problem lines ("" for none), one per listed device.
struct DeviceEntry {
  std::vector<NumberedLine> statuses;
  uint64_t number = 0;
};
struct DevicesPart {
  std::unordered_map<std::string_view, DeviceEntry> devices;
  Lines order;
};

DevicesPart ParseDevices(const Lines& lines) {
  DevicesPart part;
  DeviceEntry* entry = nullptr;
  for (const NumberedLine& numbered : lines) {
    const std::string_view line = numbered.text;
    if (StartsWith(line, kDeviceProblemPrefix)) {
      if (entry && !entry->statuses.empty() && entry->statuses.back().text.empty())
        entry->statuses.back() = numbered;
      continue;
    }
    if (Trim(line).empty()) continue;
    auto [found, inserted] = part.devices.try_emplace(line);
    if (inserted) {
      part.order.push_back(numbered);
      found->second.number = numbered.number;
    }
    entry = &found->second;
    entry->statuses.push_back(NumberedLine{"", numbered.number});
  }
  return part;
}

std::string Problem(std::string_view status) {
  return status.empty() ? "no problem" : std::string(status);
}

std::string_view SoftwareName(std::string_view line) {
  size_t end = line.find(kSoftwareVersion);
  end = std::min(end, line.find(kSoftwareInstallDate));
  return TrimRight(line.substr(0, end));
}

std::string Text(std::string_view view) { return std::string(view); }

}  // namespace

Lines Minus(const Lines& a, const Lines& b) {
  TextTable<size_t> rest(b.size());
  for (const NumberedLine& line : b) ++rest.At(line.text, 0);
  Lines out;
  for (const NumberedLine& line : a) {
    size_t* count = rest.Find(line.text);
    if (count && *count > 0)
      --*count;
    else
      out.push_back(line);
  }
  return out;
}

void DiffFiles(const std::string& title, const Lines& before, const Lines& after,
               std::vector<Change>& changes) {
  const FilesPart old = ParseFiles(before);
  const FilesPart now = ParseFiles(after);
  for (const NumberedLine& path : old.order)
    if (!now.files.count(path.text)) changes.push_back({title, "removed", Text(path.text), path.number, 0});
  for (const NumberedLine& path : now.order) {
    const auto found = old.files.find(path.text);
    if (found == old.files.end()) {
      changes.push_back({title, "added", Text(path.text), 0, path.number});
      continue;
    }
    const FileFacts& a = found->second;
    const FileFacts& b = now.files.at(path.text);
    std::string text;
    Compare("found", a.missing ? "no" : "yes", b.missing ? "no" : "yes", text);
    Compare("version", a.version, b.version, text);
    Compare("load", a.load, b.load, text);
    Compare("size", a.size, b.size, text);
    Compare("MD5", a.md5, b.md5, text);
    if (!text.empty())
      changes.push_back({title, "changed", Text(path.text) + ": " + text, a.number, path.number});
  }
  for (const NumberedLine& dump : Minus(now.dumps, old.dumps))
    changes.push_back({title, "added", "crash dump" + Text(dump.text), 0, dump.number});
  for (const NumberedLine& dump : Minus(old.dumps, now.dumps))
    changes.push_back({title, "removed", "crash dump" + Text(dump.text), dump.number, 0});
}

void DiffDevices(const std::string& title, const Lines& before, const Lines& after,
                 std::vector<Change>& changes) {
  const DevicesPart old = ParseDevices(before);
  const DevicesPart now = ParseDevices(after);
  // The new report's order, then the devices that went.
  Lines names = now.order;
  for (const NumberedLine& device : old.order)
    if (!now.devices.count(device.text)) names.push_back(device);
  const DeviceEntry none;
  for (const NumberedLine& device : names) {
    const auto a = old.devices.find(device.text);
    const auto b = now.devices.find(device.text);
    const DeviceEntry& oldEntry = a == old.devices.end() ? none : a->second;
    const DeviceEntry& newEntry = b == now.devices.end() ? none : b->second;
    const Lines went = Minus(oldEntry.statuses, newEntry.statuses);
    const Lines came = Minus(newEntry.statuses, oldEntry.statuses);
    const size_t paired = std::min(went.size(), came.size());
    for (size_t i = 0; i < paired; ++i)
      changes.push_back({title, "changed",
                         Text(device.text) + " : " + Problem(went[i].text) + " -> " +
                             Problem(came[i].text),
                         went[i].number, came[i].number});
    for (size_t i = paired; i < went.size(); ++i)
      changes.push_back({title, "removed",
                         Text(device.text) + (went[i].text.empty() ? "" : " : " + Text(went[i].text)),
                         went[i].number, 0});
    for (size_t i = paired; i < came.size(); ++i)
      changes.push_back({title, "added",
                         Text(device.text) + (came[i].text.empty() ? "" : " : " + Text(came[i].text)), 0,
                         came[i].number});
  }
}

void DiffSoftware(const std::string& title, const Lines& before, const Lines& after,
                  std::vector<Change>& changes) {
  Lines removed = Minus(before, after);
  Lines added = Minus(after, before);
  const auto blank = [](const NumberedLine& line) { return line.text.empty(); };
  removed.erase(std::remove_if(removed.begin(), removed.end(), blank), removed.end());
  added.erase(std::remove_if(added.begin(), added.end(), blank), added.end());
  // Programs by name: the first added line of a removed line's name pairs
  // with it.
  // The added lines of each name, first to last, as a chain of indexes.
  constexpr size_t kNone = static_cast<size_t>(-1);
  TextTable<size_t> firstByName(added.size());
  std::vector<size_t> next(added.size(), kNone);
  for (size_t i = added.size(); i-- > 0;) {
    size_t& first = firstByName.At(SoftwareName(added[i].text), kNone);
    next[i] = first;
    first = i;
  }
  std::vector<bool> paired(added.size(), false);
  Lines leftRemoved;
  for (const NumberedLine& old : removed) {
    size_t* first = firstByName.Find(SoftwareName(old.text));
    if (!first || *first == kNone) {
      leftRemoved.push_back(old);
      continue;
    }
    const size_t match = *first;
    *first = next[match];
    paired[match] = true;
    changes.push_back({title, "changed", Text(old.text) + " -> " + Text(added[match].text),
                       old.number, added[match].number});
  }
  for (size_t i = 0; i < added.size(); ++i)
    if (!paired[i]) changes.push_back({title, "added", Text(added[i].text), 0, added[i].number});
  for (const NumberedLine& line : leftRemoved)
    changes.push_back({title, "removed", Text(line.text), line.number, 0});
}

}  // namespace triage
