#include "triage/cli/fleet_command.h"

#include <filesystem>
#include <map>
#include <new>
#include <optional>

#include "triage/fleet/fleet_errors.h"
#include "triage/input/code_page.h"
#include "triage/cli/command_line.h"
#include "triage/fleet/fleet_summary.h"
#include "triage/fleet/html_page.h"
#include "triage/fleet/redaction.h"
#include "triage/cli/report_inputs.h"
#include "triage/store/store_command.h"
#include "triage/cli/run_triage.h"

namespace triage {
namespace {

struct FleetOptions {
  std::string redactDir;
  std::string redactMap;
  bool keepProductLogs = false;
  // The redaction's files: the list of lines to read, and whether files
  // that are there are replaced.
  std::string redactReview;
  bool force = false;
  bool summary = false;
  std::string store;
  std::string history;
  std::string html;
  bool fleet = false;                 // any of the above
  std::vector<std::string> passOn;    // everything else, for the plain triage
  std::vector<std::string> reports;
  int codePage = kDefaultCodePage;
  std::string badCodePage;  // a --codepage value that names no code page
};

// Options of the plain triage that take a value.
bool TakesValue(const std::string& option) { return option == "--codepage"; }

std::optional<FleetOptions> Parse(const std::vector<std::string>& args, std::string& error) {
  FleetOptions options;
  const std::map<std::string, std::string*> valued = {
      {"--redact", &options.redactDir}, {"--redact-map", &options.redactMap},
      {"--store", &options.store},      {"--history", &options.history},
      {"--html", &options.html},        {"--redact-review", &options.redactReview}};
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto option = valued.find(arg);
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      options.reports.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (option != valued.end()) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      *option->second = args[++i];
      options.fleet = true;
    } else if (arg == "--keep-product-logs" || arg == "--summary") {
      (arg == "--summary" ? options.summary : options.keepProductLogs) = true;
      options.fleet = true;
    } else if (arg == "--force") {
      options.force = true;
      options.fleet = true;
    } else {
      options.passOn.push_back(arg);
      if (TakesValue(arg) && i + 1 < args.size()) {
        options.passOn.push_back(args[++i]);
        if (arg == "--codepage") {
          const auto codePage = ParseCodePageName(args[i]);
          // The plain triage says so itself; the fleet commands in Check.
          if (!codePage || !CodePage::Find(*codePage))
            options.badCodePage = args[i];
          else
            options.codePage = *codePage;
        }
      }
    }
  }
  return options;
}

std::string Check(const FleetOptions& options) {
  if (!options.badCodePage.empty()) return "unknown code page: " + options.badCodePage;
  for (size_t i = 0; i < options.passOn.size(); ++i) {
    if (TakesValue(options.passOn[i])) {
      ++i;
      continue;
    }
    return options.passOn[i] + " does not go with --redact, --summary, --store or --html";
  }
  if ((!options.redactMap.empty() || options.keepProductLogs) && options.redactDir.empty())
    return "--redact-map and --keep-product-logs go with --redact OUT_DIR";
  if ((!options.redactReview.empty() || options.force) && options.redactDir.empty())
    return "--redact-review and --force go with --redact OUT_DIR";
  if (!options.html.empty() && options.reports.size() != 1)
    return "--html makes the page of one report";
  if (options.history.empty() && options.reports.empty()) return "no report given";
  for (const std::string& report : options.reports)
    if (report == "-") return "the standard input is read by the plain triage only";
  return "";
}

int RunFleet(const FleetOptions& options, const ReportInputs& inputs, std::ostream& out,
             std::ostream& err) {
  if (!options.history.empty()) return PrintHistory(options.store, options.history, out, err);
  if (!options.html.empty()) {
    const auto codePage = CodePage::Find(options.codePage);
    return WriteHtmlPage(inputs.reports[0], options.html, *codePage, err);
  }
  int exitCode = kExitOk;
  const auto worse = [&exitCode](int code) { exitCode = std::max(exitCode, code); };
  std::optional<RedactRun> redacted;
  if (!options.redactDir.empty()) {
    RedactOptions redact;
    redact.outDir = options.redactDir;
    redact.mapPath = options.redactMap;
    redact.reviewPath = options.redactReview;
    redact.keepProductLogs = options.keepProductLogs;
    redact.force = options.force;
    redact.codePage = options.codePage;
    redacted = RedactReports(inputs.reports, inputs.folders, redact, out, err);
    worse(redacted->exitCode);
  }
  const CodePage codePage = *CodePage::Find(options.codePage);
  if (!options.store.empty())
    worse(StoreReports(options.store, inputs.reports, codePage, out, err));
  if (options.summary) {
    // Under --redact the table is the copies' own: their pseudonyms, their
    // names.
    worse(PrintFleetSummary(inputs.reports, inputs.skippedFiles,
                            redacted ? &redacted->table : nullptr,
                            redacted ? &redacted->copies : nullptr, codePage, out, err));
  }
  return exitCode;
}

}  // namespace

const char kFleetUsage[] =
    "       diagsnap-triage --redact OUT_DIR [--redact-map FILE] [--redact-review FILE] "
    "[--keep-product-logs] [--force] REPORT|FOLDER...\n"
    "       diagsnap-triage --summary [--redact OUT_DIR] REPORT|FOLDER...\n"
    "       diagsnap-triage --store FILE.sqlite REPORT|FOLDER...\n"
    "       diagsnap-triage --store FILE.sqlite --history PC\n"
    "       diagsnap-triage --html OUT.html REPORT\n";

std::optional<int> RunFleetCommand(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& err) {
  std::string error;
  const auto options = Parse(args, error);
  if (!options) {
    SayFleetError(error, err);
    err << kTriageUsage << kFleetUsage;
    return kExitBadInput;
  }
  bool folder = false;
  for (const std::string& report : options->reports) {
    std::error_code ignored;
    folder = folder || (report != "-" && std::filesystem::is_directory(report, ignored));
  }
#ifdef _WIN32
  for (const std::string& report : options->reports)
    folder = folder || report.find_first_of("*?") != std::string::npos;
#endif
  if (!options->fleet && !folder) return std::nullopt;
  const ReportInputs inputs = ExpandReportArguments(options->reports, options->redactDir);
  if (inputs.reports.empty() && !inputs.foldersWithoutReports.empty()) {
    for (const std::string& empty : inputs.foldersWithoutReports)
      SayFleetError(empty + ": no diagsnap report in the folder", err);
    return kExitBadInput;
  }
  if (!options->fleet) {
    // The plain triage, over the reports the folders hold.
    std::vector<std::string> plain = options->passOn;
    plain.push_back("--");
    plain.insert(plain.end(), inputs.reports.begin(), inputs.reports.end());
    return RunTriage(plain, out, err);
  }
  error = Check(*options);
  if (!options->history.empty() && options->store.empty()) error = "--history reads --store FILE";
  if (!error.empty()) {
    SayFleetError(error, err);
    err << kTriageUsage << kFleetUsage;
    return kExitBadInput;
  }
  try {
    return RunFleet(*options, inputs, out, err);
  } catch (const std::bad_alloc&) {
    SayFleetError("out of memory", err);
  } catch (const std::exception& failure) {
    SayFleetError(failure.what(), err);
  }
  return kExitBadInput;
}

}  // namespace triage
