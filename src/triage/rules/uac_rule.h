// User Account Control as the user-account section shows it: its state,
// then its level, one finding whose message says what the level means.
#pragma once

#include <optional>

#include "triage/finding/finding_list.h"
#include "triage/rules/scan_line.h"

namespace triage {

class UacRule {
 public:
  void Feed(const ScanLine& line);
  void Finish(FindingList& findings);

 private:
  std::optional<QuotedLine> state_;
  std::optional<QuotedLine> level_;
  std::string title_;
  bool on_ = false;
  bool prompts_ = false;
};

}  // namespace triage
