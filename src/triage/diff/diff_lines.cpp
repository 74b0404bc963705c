#include "triage/diff/diff_lines.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <unordered_map>

#include "triage/layout/report_texts.h"
#include "triage/diff/text_table.h"
#include "triage/layout/text_match.h"
#include "triage/records/device_record.h"
#include "triage/records/dump_record.h"
#include "triage/records/file_record.h"
#include "triage/records/software_record.h"

namespace triage {
namespace {

struct FilesPart {
  std::unordered_map<std::string, FileRecord> files;
  std::vector<std::pair<std::string, uint64_t>> order;  // paths in report order
  Lines dumps;  // " [F] " lines
};

FilesPart ParseFiles(const Lines& lines) {
  FilesPart part;
  FileRecordReader reader;
  const auto add = [&part](std::optional<FileRecord> record) {
    if (!record) return;
    part.order.emplace_back(record->path, record->line);
    std::string path = record->path;
    part.files[std::move(path)] = std::move(*record);
  };
  bool inDumps = false;
  for (const NumberedLine& numbered : lines) {
    add(reader.Feed(numbered.number, numbered.text));
    if (ParseDumpFolderLine(numbered.text)) inDumps = true;
    if (inDumps && ParseDumpFileLine(numbered.text)) part.dumps.push_back(numbered);
  }
  add(reader.Finish());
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
    if (ParseDeviceProblem(line)) {
      if (entry && !entry->statuses.empty() && entry->statuses.back().text.empty())
        entry->statuses.back() = numbered;
      continue;
    }
    if (!ParseDeviceLine(line)) continue;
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
  const std::optional<SoftwareRecord> record = ParseSoftwareLine(line);
  return record ? record->name : std::string_view();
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
  for (const auto& [path, number] : old.order)
    if (!now.files.count(path)) changes.push_back({title, "removed", path, number, 0});
  for (const auto& [path, number] : now.order) {
    const auto found = old.files.find(path);
    if (found == old.files.end()) {
      changes.push_back({title, "added", path, 0, number});
      continue;
    }
    const FileRecord& a = found->second;
    const FileRecord& b = now.files.at(path);
    std::string text;
    Compare("found", a.missing ? "no" : "yes", b.missing ? "no" : "yes", text);
    Compare("version", a.version, b.version, text);
    Compare("load", a.load, b.load, text);
    Compare("size", a.sizeText, b.sizeText, text);
    Compare("MD5", a.md5, b.md5, text);
    if (!text.empty()) changes.push_back({title, "changed", path + ": " + text, a.line, number});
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
