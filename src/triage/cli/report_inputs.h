// What the command line names, made into a list of report files: a folder
// gives every report under it (other files are counted, not errors); on
// Windows, where the shell leaves them, wildcards are expanded here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace triage {

struct ReportInputs {
  std::vector<std::string> reports;
  // Per report, the folder argument it was found in; empty when named.
  std::vector<std::string> folders;
  uint64_t skippedFiles = 0;  // files in folders that are no report
  uint64_t folderArguments = 0;  // arguments that are folders
  std::vector<std::string> foldersWithoutReports;
};

// A folder `leaveOut` (the redaction's output) inside a folder argument is
// not read.
ReportInputs ExpandReportArguments(const std::vector<std::string>& arguments,
                                   const std::string& leaveOut = "");

// Whether a file begins as a report does (ANSI, UTF-8 or UTF-16).
bool LooksLikeReport(const std::string& path);

// "*" any run, "?" one byte; letters compare without regard to case, as
// Windows names do.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

// A pattern's matches in its folder, sorted; the pattern itself when
// nothing matches, so that the error names it.
std::vector<std::string> ExpandWildcard(const std::string& pattern);

}  // namespace triage
