// What a file or a mail's part must begin with to be taken as a report:
// exactly what the triage then reads as one.
#include <gtest/gtest.h>

#include <string>

#include "triage/input/line_reader.h"
#include "triage/scan/report_start.h"
#include "triage/scan/triage.h"

namespace triage_test {
namespace {

std::string Utf16Le(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (const char c : ascii) out += std::string{c, '\0'};
  return out;
}

TEST(ReportStartTest, TakesWhatTheTriageReadsAsAReport) {
  const std::string title = "SYSTEM INFORMATION  2020.04.24 08:46:30\r\n";
  const std::string body = "==========================================\r\n";
  const struct {
    const char* what;
    std::string bytes;
    bool report;
  } cases[] = {
      {"the ANSI title", title + body, true},
      {"after four lines", "\r\n\r\nnote\r\n\r\n" + title + body, true},
      {"after five lines", "\r\n\r\n\r\nnote\r\n\r\n" + title + body, false},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + title + body, true},
      {"UTF-16 little endian", Utf16Le(title + body), true},
      {"a UTF-16 mark before 8-bit text", "\xFF\xFEnote\r\n" + title + body, false},
      {"a title line of 5000 bytes", title.substr(0, 20) + std::string(5000, 'x') + "\r\n", false},
      {"an overlong line before it", std::string(5000, ' ') + "\r\n" + title + body, false},
      {"no title", "Hello\r\n" + body, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(triage::BeginsLikeReport(test.bytes), test.report);
    bool triaged = true;
    try {
      triage::TriageText(test.bytes, "part", false);
    } catch (const triage::TriageError&) {
      triaged = false;
    }
    EXPECT_EQ(triaged, test.report);
  }
}

}  // namespace
}  // namespace triage_test
