#include "triage/mail/case_number.h"

#include "config/mail_intake.h"

namespace triage {

CasePattern::CasePattern(const std::string& pattern)
    : pattern_(pattern, std::regex::ECMAScript | std::regex::icase) {}

std::string CasePattern::Find(const std::string& subject) const {
  const std::string searched = subject.substr(0, config::kCaseSearchBytes);
  std::smatch match;
  if (!std::regex_search(searched, match, pattern_)) return "";
  return match.size() > 1 && match[1].matched ? match[1].str() : match[0].str();
}

}  // namespace triage
