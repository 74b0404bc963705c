// Whether the report stops before its last step completed, and which step
// was running then: the one of a section that is visibly incomplete (cut
// mid-line, only its header, a files listing without its closing lines, a
// USB tree cut between a hub and its ports), else the step after the last
// complete section.
#pragma once

#include <optional>

#include "triage/finding/finding_list.h"
#include "triage/rules/scan_line.h"

namespace triage {

class ReportEnd {
 public:
  void Opened(const ScanLine& header);
  void Feed(const ScanLine& line);
  // `expectClassic`: WMI failed in its step, so the classic reader's event
  // logs must follow; `classicSeen`: they did.
  void Finish(bool endedWithLineEnd, bool expectClassic, bool classicSeen,
              FindingList& findings) const;

 private:
  bool Complete() const;

  Section section_ = Section::kTitle;
  const char* title_ = kReportTitleName;
  std::optional<QuotedLine> last_;
  bool headerOnly_ = false;
  bool lastEmpty_ = false;
  int trailingEmpty_ = 0;
  int dashLines_ = 0;
  bool marker_ = false;     // the section's closing line of its own was seen
  bool runningSeen_ = false;  // the running-software check's line
  bool dumpsSeen_ = false;
  bool lastIsFigures_ = false;
  bool failedToOpen_ = false;  // an event log could not be opened: nothing follows
};

}  // namespace triage
