#include "triage/report_lines.h"

#include <gtest/gtest.h>

namespace triage_test {

std::vector<std::string> ReportLines(const std::string& report) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < report.size()) {
    size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    std::string line = report.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> Digest(const std::vector<triage::Finding>& findings) {
  std::vector<std::string> digest;
  for (const triage::Finding& finding : findings)
    digest.push_back(std::string(triage::SeverityName(finding.severity)) + " | " +
                     finding.code + " | " + finding.lines.front().text);
  return digest;
}

void ExpectQuotesMatch(const std::vector<triage::Finding>& findings, const std::string& report) {
  const std::vector<std::string> lines = ReportLines(report);
  for (const triage::Finding& finding : findings)
    for (const triage::QuotedLine& quoted : finding.lines) {
      ASSERT_GE(quoted.number, 1u) << finding.message;
      ASSERT_LE(quoted.number, lines.size()) << finding.message;
      EXPECT_EQ(quoted.text, lines[quoted.number - 1]) << finding.message;
      EXPECT_EQ(finding.section.empty(), false) << finding.message;
    }
}

std::string WithBareLineFeeds(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

}  // namespace triage_test
