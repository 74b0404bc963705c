#include "sections/event_logs/section_head.h"

#include "common/report_text.h"
#include "platform/clock.h"

namespace sections::event_logs {

std::string SectionHead(const char* titleLine) {
  std::string head = common::kSeparator;
  head += "\r\n";
  head += titleLine;
  head += common::FormatDateLine(platform::GetClock().Now());
  return head;
}

}  // namespace sections::event_logs
