// The Setup section's event lines: error events only, newest first, through
// the modern event log when the system has it, else the classic wide one.
#pragma once

#include <string>

namespace sections::event_logs {

std::string GetSetupEventLogText();

// One event line: "yyyy.mm.dd hh:mm:ss", " : source : ", the message, each
// piece cut to 255 characters, then CR LF.
std::string SetupEventLine(const std::u16string& time, const std::u16string& source,
                           const std::u16string& message);

}  // namespace sections::event_logs
