// The source rules of the event-log sections.
#pragma once

#include <string>

namespace sections::event_logs {

// ASCII letters lower-cased; other bytes unchanged.
std::string LowerAscii(std::string text);

// Application log: a source printed whatever the event's type (exact case).
bool IsApplicationKeepSource(const std::string& source);
// The same without WMI, where "Chkdsk" and "DrWatson" are kept too.
bool IsClassicApplicationKeepSource(const std::string& source);

// System log, on the lower-cased source name: a source the report prints.
bool IsSelectedSystemSource(const std::string& lowerSource);
// One of the older scanner family's drivers.
bool IsOldDriverSource(const std::string& lowerSource);
// The model name of a driver source, else the source as read.
std::string SystemDisplayName(const std::string& lowerSource, const std::string& source);

}  // namespace sections::event_logs
