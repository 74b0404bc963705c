#include "triage/cli/report_commands.h"

#include <new>

#include "triage/diff/compared_lines.h"
#include "triage/diff/report_diff.h"
#include "triage/fleet/fleet_errors.h"
#include "triage/output/diff_writer.h"
#include "triage/output/exit_codes.h"
#include "triage/output/json_sections.h"
#include "triage/output/output.h"
#include "triage/scan/triage.h"

namespace triage {
namespace {

// What went wrong with one file, in one line that names it.
template <typename Work>
bool Guarded(const std::string& name, std::string& error, Work work) {
  try {
    work();
    return true;
  } catch (const TriageError& failure) {
    error = failure.what();
  } catch (const std::bad_alloc&) {
    error = name + ": out of memory";
  } catch (const std::exception& failure) {
    error = name + ": cannot triage: " + failure.what();
  }
  return false;
}

bool HasCritical(const TriageResult& result) {
  for (const Finding& finding : result.findings)
    if (finding.severity == Severity::kCritical) return true;
  return false;
}

}  // namespace

int CompareReports(const std::string& before, const std::string& after, bool json,
                   const CodePage& codePage, std::ostream& out, std::ostream& err) {
  std::string error;
  int exitCode = kExitOk;
  const bool done = Guarded(before + " " + after, error, [&] {
    // Each report keeps only what the comparison reads of it.
    ComparedLines oldLines;
    const TriageResult old = TriageFile(before, oldLines);
    ComparedLines newLines(&oldLines);
    const TriageResult now = TriageFile(after, newLines);
    // The event logs' changes are written as they are found, after a first
    // look says whether there are any (the head says so before them).
    const ReportDiff findings = DiffFindings(old, oldLines, now, newLines);
    const std::vector<Change> changes = DiffSectionsBeforeEventLogs(findings, oldLines, newLines);
    bool differs = findings.differs() || !changes.empty();
    if (!differs)
      DiffEventLogs(findings, oldLines, newLines, [&](Change&&) {
        differs = true;
        return false;
      });
    DiffWriter writer(out, json, before, after, codePage);
    writer.Start(findings, differs);
    for (const Change& change : changes) writer.Add(change);
    if (differs)
      DiffEventLogs(findings, oldLines, newLines, [&](Change&& change) {
        writer.Add(change);
        return true;
      });
    writer.Finish();
    if (differs) exitCode = kExitCritical;
  });
  if (done) return exitCode;
  SayFleetError(error, err);
  return kExitBadInput;
}

int TriageReports(const std::vector<std::string>& reports, bool json, bool withSections,
                  const CodePage& codePage, bool colour, std::ostream& out, std::ostream& err) {
  Tally tally;
  bool critical = false;
  for (const std::string& report : reports) {
    std::string error;
    JsonSectionsWriter sections(out);
    const auto count = [&](const TriageResult& result) {
      tally.Count(result);
      critical = critical || HasCritical(result);
    };
    // One report in memory at a time: each is printed before the next is
    // read, its sections as the report is read once more.
    const bool done = Guarded(report, error, [&] {
      if (json && withSections) {
        TriageFileThenSections(
            report,
            [&](const TriageResult& result) {
              count(result);
              sections.Start(report, result, codePage);
            },
            sections);
        sections.Finish();
      } else {
        const TriageResult result = TriageFile(report, false);
        count(result);
        if (json)
          out << DumpedJson(FindingsJson(report, result, codePage)) << "\n";
        else
          out << FindingsText(report, result, codePage, colour);
      }
      out.flush();
    });
    if (done) continue;
    ++tally.failed;
    SayFleetError(error, err);
    // A report that failed while its sections were written ends its line
    // there, as a whole object, so that the error stands on a line of its
    // own after it.
    sections.Abandon();
    if (json) out << DumpedJson(ErrorJson(report, error)) << "\n";
  }
  if (!json && reports.size() > 1) out << TotalText(tally);
  if (tally.failed > 0) return kExitBadInput;
  return critical ? kExitCritical : kExitOk;
}

}  // namespace triage
