#include "triage/diff/report_diff.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "triage/diff/compared_lines.h"
#include "triage/diff/diff_lines.h"
#include "triage/diff/text_table.h"
#include "triage/scan/pc_identity.h"
#include "triage/layout/event_line.h"
#include "triage/finding/finding_codes.h"
#include "triage/layout/report_steps.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

// A finding as the same fault on both reports: its code and its message
// without the figures that change on every run (dates, counts, free space).
// A group of events is keyed on what it is about, the part of its message
// before its count and dates.
std::string FindingKey(const Finding& finding) {
  std::string_view message = finding.message;
  if (finding.facts.count > 0) {
    const size_t count = message.rfind(": " + std::to_string(finding.facts.count) + " event");
    if (count != std::string_view::npos) message = message.substr(0, count);
  }
  std::string key = finding.code + "|";
  for (const char c : message)
    if (c < '0' || c > '9') key += c;
  return key;
}

// The findings of both reports whose count grew, in the new report's order.
std::vector<GrownFinding> Grown(const TriageResult& before, const TriageResult& after) {
  std::unordered_map<std::string, std::vector<uint64_t>> oldCounts;
  for (const Finding& finding : before.findings)
    if (finding.facts.count > 0) oldCounts[FindingKey(finding)].push_back(finding.facts.count);
  std::vector<GrownFinding> grown;
  for (const Finding& finding : after.findings) {
    if (finding.facts.count == 0) continue;
    const auto found = oldCounts.find(FindingKey(finding));
    if (found == oldCounts.end() || found->second.empty()) continue;
    const uint64_t oldCount = found->second.front();
    found->second.erase(found->second.begin());
    if (finding.facts.count > oldCount) grown.push_back({finding, oldCount, finding.facts.count});
  }
  return grown;
}

ComparedReports Compare(const ComparedLines& before, const ComparedLines& after) {
  const PcIdentity a = before.Identity();
  const PcIdentity b = after.Identity();
  ComparedReports compared{a.Pc(), b.Pc(), a.date, b.date};
  // A network adapter added or removed leaves the PC the same.
  bool shared = false;
  for (const std::string& mac : a.macs)
    shared = shared || std::find(b.macs.begin(), b.macs.end(), mac) != b.macs.end();
  compared.differentPcs = !a.macs.empty() && !b.macs.empty() && !shared;
  // "yyyy-mm-dd HH:MM:SS" sorts in time order.
  compared.oldIsNewer = !a.date.empty() && !b.date.empty() && a.date > b.date;
  return compared;
}

// A finding in a section that the other, cut-off, report never reached is
// neither new nor gone.
bool Unreached(const Finding& finding, const ComparedLines& other, bool otherCut) {
  return otherCut && !other.Reached(finding.section);
}

// The findings of `from` that `other` lacks, leaving out the cut itself and
// what the other report, cut off, never reached.
std::vector<Finding> Unmatched(const TriageResult& from, const TriageResult& other,
                               const ComparedLines& otherLines, bool otherCut) {
  std::unordered_map<std::string, size_t> rest;
  for (const Finding& finding : other.findings) ++rest[FindingKey(finding)];
  std::vector<Finding> out;
  for (const Finding& finding : from.findings) {
    if (finding.code == codes::kReportCut || Unreached(finding, otherLines, otherCut)) continue;
    auto found = rest.find(FindingKey(finding));
    if (found != rest.end() && found->second > 0)
      --found->second;
    else
      out.push_back(finding);
  }
  return out;
}

// Events of the new report that the old one lacks, written after the old
// report was made, each handed on as it is found. An older one was outside
// the old report's day window: the System window is 5, 10 or 20 days as the
// number of events asks. The kept lines of the event logs are the events'
// first lines.
bool DiffEvents(const std::string& title, const ComparedLines& before,
                const ComparedLines& after, Section section, const ChangeOut& out) {
  const Lines old = before.LinesOf(section);
  TextTable<size_t> rest(old.size());
  for (const NumberedLine& line : old) ++rest.At(line.text, 0);
  const std::optional<std::string>& oldReportTime = before.reportTime();
  bool goOn = true;
  after.ForEach(section, [&](const NumberedLine& line) {
    if (!goOn) return;
    size_t* count = rest.Find(line.text);
    if (count && *count > 0) {
      --*count;
      return;
    }
    const std::optional<std::string> time = TimeKey(line.text);
    if (oldReportTime && time && *time <= *oldReportTime) return;
    goOn = out({title, "new event", std::string(line.text), 0, line.number});
  });
  return goOn;
}

void DiffLines(const std::string& title, const Lines& before, const Lines& after,
               std::vector<Change>& changes) {
  const auto steady = [](const Lines& lines) {
    Lines out;
    for (const NumberedLine& line : lines)
      if (auto kept = Steady(line.text); kept && !kept->empty()) out.push_back({*kept, line.number});
    return out;
  };
  const Lines a = steady(before);
  const Lines b = steady(after);
  for (const NumberedLine& line : Minus(a, b))
    changes.push_back({title, "removed", std::string(line.text), line.number, 0});
  for (const NumberedLine& line : Minus(b, a))
    changes.push_back({title, "added", std::string(line.text), 0, line.number});
}

const Finding* CutFinding(const TriageResult& result) {
  for (const Finding& finding : result.findings)
    if (finding.code == codes::kReportCut) return &finding;
  return nullptr;
}

}  // namespace

ReportDiff DiffFindings(const TriageResult& before, const ComparedLines& beforeLines,
                        const TriageResult& after, const ComparedLines& afterLines) {
  ReportDiff diff;
  diff.compared = Compare(beforeLines, afterLines);
  diff.grownFindings = Grown(before, after);
  const Finding* oldCut = CutFinding(before);
  const Finding* newCut = CutFinding(after);
  if (oldCut) diff.truncated.emplace_back("old", *oldCut);
  if (newCut) diff.truncated.emplace_back("new", *newCut);
  diff.newFindings = Unmatched(after, before, beforeLines, oldCut != nullptr);
  diff.goneFindings = Unmatched(before, after, afterLines, newCut != nullptr);
  return diff;
}

namespace {

bool IsEventLog(Section section) {
  return section == Section::kApplicationEvents || section == Section::kSetupEvents ||
         section == Section::kSystemEvents;
}

// The event logs stand last, so that their changes, written as found, come
// after every other section's.
constexpr bool EventLogsLast() {
  bool seen = false;
  for (size_t i = 0; i < kSectionStarts.size(); ++i) {
    const Section section = kSectionStarts[i].section;
    const bool events = section == Section::kApplicationEvents ||
                        section == Section::kSetupEvents || section == Section::kSystemEvents;
    if (seen && !events) return false;
    seen = seen || events;
  }
  return true;
}
static_assert(EventLogsLast(), "the event logs' changes are written last");

// The changes of the event logs' sections or of the others, section by
// section.
void Sections(const ReportDiff& findings, const ComparedLines& beforeLines,
              const ComparedLines& afterLines, bool eventLogs, const ChangeOut& out) {
  bool oldCut = false;
  bool newCut = false;
  for (const auto& [side, finding] : findings.truncated) (side == "old" ? oldCut : newCut) = true;
  for (const SectionStart& start : kSectionStarts) {
    const Section section = start.section;
    if (IsEventLog(section) != eventLogs) continue;
    // Product logs grow and processes change on every run.
    if (section == Section::kProcesses || section == Section::kProductLog ||
        section == Section::kLogFile2 || section == Section::kQuorraLog)
      continue;
    // A section that a cut-off report never reached did not go away.
    if ((oldCut && !beforeLines.Reached(section)) || (newCut && !afterLines.Reached(section)))
      continue;
    const std::string title = start.title;
    if (eventLogs) {
      if (!DiffEvents(title, beforeLines, afterLines, section, out)) return;
      continue;
    }
    const Lines a = beforeLines.LinesOf(section);
    const Lines b = afterLines.LinesOf(section);
    std::vector<Change> changes;
    switch (section) {
      case Section::kFiles:
        DiffFiles(title, a, b, changes);
        break;
      case Section::kUsbControllers:
      case Section::kMediaDevices:
      case Section::kImagingDevices:
      case Section::kOtherDevices:
        DiffDevices(title, a, b, changes);
        break;
      case Section::kInstalledSoftware:
      case Section::kRuntimes:
        DiffSoftware(title, a, b, changes);
        break;
      default:
        DiffLines(title, a, b, changes);
        break;
    }
    for (Change& change : changes)
      if (!out(std::move(change))) return;
  }
}

}  // namespace

std::vector<Change> DiffSectionsBeforeEventLogs(const ReportDiff& findings,
                                                const ComparedLines& beforeLines,
                                                const ComparedLines& afterLines) {
  std::vector<Change> changes;
  Sections(findings, beforeLines, afterLines, false, [&](Change&& change) {
    changes.push_back(std::move(change));
    return true;
  });
  return changes;
}

void DiffEventLogs(const ReportDiff& findings, const ComparedLines& beforeLines,
                   const ComparedLines& afterLines, const ChangeOut& out) {
  Sections(findings, beforeLines, afterLines, true, out);
}

ReportDiff DiffReports(const TriageResult& before, const ComparedLines& beforeLines,
                       const TriageResult& after, const ComparedLines& afterLines) {
  ReportDiff diff = DiffFindings(before, beforeLines, after, afterLines);
  diff.changes = DiffSectionsBeforeEventLogs(diff, beforeLines, afterLines);
  DiffEventLogs(diff, beforeLines, afterLines, [&](Change&& change) {
    diff.changes.push_back(std::move(change));
    return true;
  });
  return diff;
}

ReportDiff DiffReports(const TriageResult& before, const TriageResult& after) {
  const auto lines = [](const TriageResult& result, ComparedLines& into) {
    for (const ReportSection& section : result.sections) {
      into.Open(section.section, section.title.c_str());
      for (const QuotedLine& line : section.lines)
        into.Line({line.number, line.text, line.cut, line.length});
      into.Close();
    }
  };
  ComparedLines beforeLines;
  lines(before, beforeLines);
  ComparedLines afterLines(&beforeLines);
  lines(after, afterLines);
  return DiffReports(before, beforeLines, after, afterLines);
}

}  // namespace triage
