// The head of an event-log section: the separator, the title line and the
// current local date line.
#pragma once

#include <string>

namespace sections::event_logs {

// `titleLine` ends with its own CR LF.
std::string SectionHead(const char* titleLine);

}  // namespace sections::event_logs
