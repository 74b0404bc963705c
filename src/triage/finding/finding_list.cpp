#include "triage/finding/finding_list.h"

#include <algorithm>
#include <utility>

#include "triage/finding/finding_codes.h"

namespace triage {

const char* SeverityName(Severity severity) {
  switch (severity) {
    case Severity::kCritical:
      return "critical";
    case Severity::kWarning:
      return "warning";
    case Severity::kInfo:
      return "info";
  }
  return "info";
}

const std::string& Finding::text() const {
  static const std::string kNone;
  return lines.empty() ? kNone : lines.front().text;
}

void FindingList::Add(const char* code, Severity severity, std::string section,
                      std::string message, std::vector<QuotedLine> lines) {
  if (lines.empty()) return;
  if (findings_.size() >= kMaxFindings) {
    if (leftOut_++ == 0) firstLeftOutLine_ = lines.front().number;
    return;
  }
  if (lines.size() > kMaxQuotedLines) lines.resize(kMaxQuotedLines);
  findings_.push_back(
      Finding{code, severity, std::move(section), std::move(message), std::move(lines)});
}

void FindingList::AddOnce(const char* code, Severity severity, std::string section,
                          std::string message, QuotedLine line) {
  const auto found = once_.find(code);
  if (found != once_.end()) {
    Finding& finding = findings_[found->second];
    if (finding.lines.size() < kMaxQuotedLines) finding.lines.push_back(std::move(line));
    return;
  }
  const size_t before = findings_.size();
  Add(code, severity, std::move(section), std::move(message), {std::move(line)});
  if (findings_.size() > before) once_.emplace(code, before);
}

std::vector<Finding> FindingList::Take() {
  std::stable_sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) {
    if (a.severity != b.severity) return a.severity < b.severity;
    return a.line() < b.line();
  });
  if (leftOut_ > 0)
    findings_.push_back(Finding{codes::kReportTooManyFindings, Severity::kWarning, "",
                                std::to_string(leftOut_) + " more findings left out (at most " +
                                    std::to_string(kMaxFindings) + " are kept).",
                                {QuotedLine{firstLeftOutLine_, "", false, 0}}});
  leftOut_ = 0;
  once_.clear();
  return std::move(findings_);
}

}  // namespace triage
