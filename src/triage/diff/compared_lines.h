// What the comparison of two reports keeps of each, taken as the report is
// read: the lines of the sections it compares, headers left out and
// trailing blanks removed, never the product's logs, the processes or the
// figures that change on every run; of the event logs only the events
// newer than the old report, the only ones it can name; the sections the
// report reached, its PC and its time.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "triage/diff/diff_lines.h"
#include "triage/layout/report_sections.h"
#include "triage/scan/pc_identity.h"

namespace triage {

class ComparedLines : public SectionSink {
 public:
  // The old report's lines, or the new one's after the old one's.
  explicit ComparedLines(const ComparedLines* older = nullptr) : older_(older) {}

  void Open(Section section, const char* title) override;
  void Line(const SectionLine& line) override;
  void Close() override;

  // The kept lines of every section of one kind, in report order; views
  // into this object.
  Lines LinesOf(Section section) const;
  void ForEach(Section section, const std::function<void(const NumberedLine&)>& visit) const;
  bool Reached(Section section) const;
  bool Reached(const std::string& title) const;
  PcIdentity Identity() const;
  // The time of the report's own date line, if its title block has one.
  const std::optional<std::string>& reportTime() const { return reportTime_; }

 private:
  bool Keeps(std::string_view line) const;
  // The time events must be newer than to be kept, once it is known.
  const std::optional<std::string>* EventsAfter() const;

  const ComparedLines* older_;
  Section section_ = Section::kTitle;
  bool header_ = false;  // the next line is the open section's header
  std::vector<std::pair<Section, std::string>> reached_;
  PcIdentityReader identity_;
  bool identityDone_ = false;
  std::optional<std::string> reportTime_;
  bool dateSeen_ = false;
  bool titleDone_ = false;
  // The kept lines' texts one after another, in blocks that never move, so
  // that keeping more never copies what is kept.
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t blockSize_ = 0;
  size_t blockUsed_ = 0;
  std::map<Section, std::deque<NumberedLine>> kept_;
};

// The line without what changes on every run, or nothing for a line that
// only holds such a figure; a disk line ends after its size.
std::optional<std::string_view> Steady(std::string_view line);

}  // namespace triage
