// The report written to a file: its bytes up to the first NUL, unchanged.
#pragma once

#include <string>

namespace app {

// Creates or replaces `path`; false when it cannot be written. Never shows a
// message.
bool WriteReportFile(const std::string& text, const std::string& path);

// "diagsnap.log" in the current working directory; empty when that directory
// is not known or longer than 259 characters: then no log is written.
std::string LogFilePath();

}  // namespace app
