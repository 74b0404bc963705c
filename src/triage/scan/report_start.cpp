#include "triage/scan/report_start.h"

#include <cstring>
#include <string>

#include "triage/input/utf8.h"

namespace triage {

bool BeginsLikeReport(std::string_view bytes) {
  bytes = bytes.substr(0, kReportStartBytes);
  // Read as the line reader reads it: UTF-16 decoded (a byte-order mark
  // before bytes that are no UTF-16 text gives no title), a UTF-8 mark
  // left out.
  std::string text;
  const bool little = bytes.substr(0, 2) == "\xFF\xFE";
  if (little || bytes.substr(0, 2) == "\xFE\xFF")
    Utf16ToUtf8(bytes.substr(2), little, true, text);
  else
    text.assign(bytes.substr(bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0));
  return TextBeginsLikeReport(text);
}

bool TextBeginsLikeReport(std::string_view text) {
  size_t begin = 0;
  for (int line = 0; line < kTitleSearchLines && begin < text.size(); ++line) {
    const size_t end = std::min(text.find('\n', begin), text.size());
    std::string_view current(text.data() + begin, end - begin);
    if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
    // An overlong line before the title: the triage takes it for no report.
    if (current.size() > kLineLimit) return false;
    if (current.substr(0, std::strlen(kReportTitlePrefix)) == kReportTitlePrefix) return true;
    begin = end + 1;
  }
  return false;
}

}  // namespace triage
