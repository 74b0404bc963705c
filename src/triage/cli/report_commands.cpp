#include "triage/cli/report_commands.h"

#include <new>

#include "triage/diff/report_diff.h"
#include "triage/fleet/fleet_errors.h"
#include "triage/output/exit_codes.h"
#include "triage/output/output.h"
#include "triage/scan/triage.h"

namespace triage {
namespace {

// Every text is UTF-8 by then; should one not be, it gets U+FFFD rather than
// ending the program. One line per object: JSON Lines.
std::string Dumped(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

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
    const TriageResult old = TriageFile(before, true);
    const TriageResult now = TriageFile(after, true);
    const ReportDiff diff = DiffReports(old, now);
    if (json)
      out << Dumped(DiffJson(before, after, diff, codePage)) << "\n";
    else
      out << DiffText(before, after, diff, codePage);
    if (diff.differs()) exitCode = kExitCritical;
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
    // One report in memory at a time: each is printed before the next is read.
    const bool done = Guarded(report, error, [&] {
      const TriageResult result = TriageFile(report, json && withSections);
      tally.Count(result);
      critical = critical || HasCritical(result);
      if (json)
        out << Dumped(FindingsJson(report, result, codePage)) << "\n";
      else
        out << FindingsText(report, result, codePage, colour);
      out.flush();
    });
    if (done) continue;
    ++tally.failed;
    SayFleetError(error, err);
    if (json) out << Dumped(ErrorJson(report, error)) << "\n";
  }
  if (!json && reports.size() > 1) out << TotalText(tally);
  if (tally.failed > 0) return kExitBadInput;
  return critical ? kExitCritical : kExitOk;
}

}  // namespace triage
