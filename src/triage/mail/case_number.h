// The ticket a mailed report belongs to, found in its subject.
#pragma once

#include <regex>
#include <string>

namespace triage {

class CasePattern {
 public:
  // Throws std::regex_error for text that is no pattern.
  explicit CasePattern(const std::string& pattern);
  // The first group of the first match (the whole match without a group);
  // empty when the subject names no case.
  std::string Find(const std::string& subject) const;

 private:
  std::regex pattern_;
};

}  // namespace triage
