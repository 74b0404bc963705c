// The ticket a mailed report belongs to, found in its subject by a regular
// expression of GLib's (Perl-compatible), which GMime brings along.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace triage {

class CasePatternError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CasePattern {
 public:
  // Letters match in either case. Throws CasePatternError for text that is
  // no pattern.
  explicit CasePattern(const std::string& pattern);
  ~CasePattern();
  CasePattern(CasePattern&&) noexcept;
  CasePattern& operator=(CasePattern&&) noexcept;
  // The first group of the first match (the whole match without a group);
  // empty when the subject (UTF-8) names no case.
  std::string Find(const std::string& subject) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace triage
