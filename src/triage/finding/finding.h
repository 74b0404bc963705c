// What triage says about a report: findings that quote report lines.
//
// A finding has a stable code ("device.problem", "dump.recent", ...) that
// scripts and the fleet tools key on, a severity, the title of the section
// it stands in, and the lines it quotes: the finding's own line first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace triage {

enum class Severity { kCritical, kWarning, kInfo };

const char* SeverityName(Severity severity);  // "critical", "warning", "info"

struct QuotedLine {
  uint64_t number = 0;  // 1-based line number in the report
  std::string text;     // without its line end, at most kLineLimit bytes
  // The report's line was longer: `text` is its beginning, `length` its
  // length in bytes.
  bool cut = false;
  uint64_t length = 0;
};

struct Finding {
  std::string code;  // stable: see finding_codes.h
  Severity severity = Severity::kInfo;
  std::string section;  // the title of the section the finding's line is in
  std::string message;  // what the lines mean, in support's words
  // The finding's own line first, then the lines that explain it.
  std::vector<QuotedLine> lines;

  uint64_t line() const { return lines.empty() ? 0 : lines.front().number; }
  const std::string& text() const;
};

}  // namespace triage
