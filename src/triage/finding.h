// What triage says about a report: findings that quote report lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace triage {

enum class Severity { kCritical, kWarning, kInfo };

const char* SeverityName(Severity severity);  // "critical", "warning", "info"

struct QuotedLine {
  uint64_t number = 0;  // 1-based line number in the report
  std::string text;     // without its line end
};

struct Finding {
  Severity severity = Severity::kInfo;
  std::string message;  // what the lines mean, in support's words
  // The finding's own line first, then the lines that explain it.
  std::vector<QuotedLine> lines;
};

}  // namespace triage
