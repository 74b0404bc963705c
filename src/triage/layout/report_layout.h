// Where the event-log sections of a report stand, found from the report's
// fixed layout before the report is triaged.
//
// The product's own log files and the events' messages are quoted verbatim
// in the report, so a header line alone proves nothing. Every event-log
// section opens with a frame of three lines: the separator, its header and
// the date line. The event logs are the last step: one block of the
// Application, Setup and System sections, or, when WMI was not available,
// the fall-back warning and the classic reader's block, possibly after a
// WMI block. A frame that does not fit that layout is text of the section
// it stands in.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "triage/finding/finding.h"
#include "triage/layout/report_texts.h"

namespace triage {

struct EventFrame {
  uint64_t headerLine = 0;
  std::string header;  // the header line as the report holds it
  Section section = Section::kApplicationEvents;
  bool afterFallback = false;  // the classic reader's block, after the warning
};

struct ReportLayout {
  // The frames that open the event-log sections, in report order.
  std::vector<EventFrame> eventFrames;
  // Another frame could as well open the event logs: its header line and
  // the chosen one's.
  std::optional<std::pair<QuotedLine, QuotedLine>> ambiguous;
};

class LayoutFinder {
 public:
  void Feed(std::string_view line);
  ReportLayout Finish() const;

 private:
  enum class Tag { kOther, kEmpty, kSeparator, kHeader, kFallbackEnd };
  struct Reading {
    size_t frames = 0;
    bool complete = false;  // it reached a System section
  };
  Reading Read(size_t start) const;

  uint64_t lineNumber_ = 0;
  // The last lines, newest last: their tags, and the header's section.
  Tag tags_[5] = {};
  Section header_ = Section::kTitle;
  std::string headerText_;
  bool machineSummary_ = false;  // WMI failed in its step
  std::deque<EventFrame> frames_;
};

}  // namespace triage
