#include "triage/rules/uac_rule.h"

#include "triage/finding/finding_codes.h"
#include "triage/layout/text_match.h"

namespace triage {

void UacRule::Feed(const ScanLine& line) {
  if (line.section != Section::kUserAccount) return;
  if (!state_ && (Matches(line.text, kUacOn, Match::kWholeLine) ||
                  Matches(line.text, kUacUnknown, Match::kWholeLine))) {
    state_ = line.Quote();
    title_ = line.title;
    on_ = Matches(line.text, kUacOn, Match::kWholeLine);
  } else if (state_ && !level_ && (Matches(line.text, kUacLevelOk, Match::kWholeLine) ||
                                   Matches(line.text, kUacLevelPrompts, Match::kWholeLine))) {
    level_ = line.Quote();
    prompts_ = Matches(line.text, kUacLevelPrompts, Match::kWholeLine);
  }
}

void UacRule::Finish(FindingList& findings) {
  if (!state_) return;
  std::string message = on_ ? "User Account Control is on"
                            : "The state of User Account Control could not be determined";
  if (level_)
    message += prompts_ ? (on_ ? " and would prompt" : "; its level would prompt")
                        : (on_ ? ", set to Never notify: it does not prompt"
                               : "; its level is Never notify");
  std::vector<QuotedLine> lines{*state_};
  if (level_) lines.push_back(*level_);
  findings.Add(codes::kUac, Severity::kInfo, title_, message + ".", std::move(lines));
  state_.reset();
  level_.reset();
}

}  // namespace triage
