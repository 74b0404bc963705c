// The report written to a file: its bytes up to the first NUL, unchanged,
// put in place whole so that a failure part way never costs what the file
// held before.
#pragma once

#include <string>

namespace app {

// The log after a step: the report written to "<log>.new" beside it, flushed,
// and renamed over the log in one step, so that the log holds either what it
// held before or the whole text. A new file left by a killed run is removed
// first, unless another program still holds it open. False, with the log as
// it was and no new file left, when it cannot be written. Never shows a
// message.
bool ReplaceLogFile(const std::string& text, const std::string& logPath);

// A saved report: written to a new file beside `path` and swapped in; a file
// already there keeps its attributes and access rights. Where the folder lets
// no new file be made but `path` itself can be written, it is written over in
// place. False, with `path` as it was, when it cannot be saved. Never shows a
// message.
bool SaveReportFile(const std::string& text, const std::string& path);

// "diagsnap.log" in the current working directory; empty when that directory
// is not known or longer than 259 characters: then no log is written.
std::string LogFilePath();

}  // namespace app
