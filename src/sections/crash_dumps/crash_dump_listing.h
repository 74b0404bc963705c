// The listings of the folders where crash dumps are kept, with the analysis
// of every dump of the last 30 days.
#pragma once

#include <string>

#include "sections/crash_dumps/analysis_budget.h"

namespace sections::crash_dumps {

// A folder walk that meets itself again (a junction to its parent) stops
// this deep.
constexpr int kMaxFolderDepth = 16;
// Dumps younger than this many days are analysed.
constexpr int kRecentDumpDays = 30;

// One report's listings: the text they write and the time budget their
// analyses share.
class CrashDumpListing {
 public:
  // "[D] " `folder`, then " [F] " and the creation time of every entry that
  // matches `pattern` ("*" when empty), each recent one with its analysis;
  // subfolders through ListFolder. Nothing at all when the folder cannot be
  // searched or nothing matches. `folder` ends in "\".
  void ListCrashDumps(const std::string& folder, const std::string& pattern, bool kernelDumps);
  // "[D] " `folder` and " [F] " with the creation date of every file, through
  // subfolders; no analysis. `folder` ends in "\".
  void ListFolder(const std::string& folder);

  // The text so far; the listing starts empty again.
  std::string TakeText();

 private:
  void ListFolderAt(const std::string& folder, int depth);
  void Analyze(const std::string& dumpPath, bool kernelDump);

  std::string text_;
  AnalysisBudget budget_;
};

}  // namespace sections::crash_dumps
