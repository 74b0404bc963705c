// The triage program's command line: what it asks for, and in which mode.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace triage {

// What a command line does. When options of several are given, the mode
// named first here is the one chosen, and the others' options are errors.
enum class Mode { kHistory, kDashboard, kPage, kDiff, kFleet, kTriage };

struct CommandLine {
  bool help = false;
  bool version = false;
  bool json = false;
  bool noSections = false;
  bool diff = false;
  std::string codePageName;  // as given; empty for the default
  std::string redactDir;
  std::string redactMap;
  bool keepProductLogs = false;
  std::string redactReview;
  bool force = false;
  bool summary = false;
  std::string store;
  bool migrate = false;
  std::string fromMail;
  std::string casePattern;
  std::string caseNumber;
  std::string history;
  std::string html;
  std::string dashboard;
  std::string asOf;
  std::string dashboardPcs;
  std::vector<std::string> reports;  // as given: files, folders, "-"

  // Worked out from the options above.
  Mode mode = Mode::kTriage;
  int codePage = 0;
  bool codePageGiven = false;
};

// Nothing, with `error` set to one line, for a command line that asks for
// nothing sound. Reports are counted once they are expanded (CheckReportCount).
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

// The fewest reports the command takes: none for the store's own
// commands (--migrate, --summary of the stored reports).
size_t MinReports(const CommandLine& command);

// Empty when the mode takes that many reports, else what is wrong.
std::string CheckReportCount(const CommandLine& command, size_t reports);

}  // namespace triage
