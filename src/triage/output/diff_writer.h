// The comparison of two reports written as its changes are found: what is
// compared and the findings first, then each change, so that the changes
// are never held. Text or one JSON Lines object, the bytes of DiffText and
// DiffJson.
#pragma once

#include <ostream>
#include <string>

#include "triage/diff/report_diff.h"
#include "triage/input/code_page.h"

namespace triage {

class DiffWriter {
 public:
  DiffWriter(std::ostream& out, bool json, const std::string& before, const std::string& after,
             const CodePage& codePage);

  // `findings` without its changes; `differs` whether anything changed,
  // the changes to come included.
  void Start(const ReportDiff& findings, bool differs);
  void Add(const Change& change);
  void Finish();

 private:
  std::ostream& out_;
  const bool json_;
  const std::string before_;
  const std::string after_;
  const CodePage& codePage_;
  std::string section_;  // the section of the last change written
  bool first_ = true;
};

}  // namespace triage
