#include "triage/scan/report_start.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "triage/layout/report_texts.h"

namespace triage {

bool BeginsLikeReport(std::string_view bytes) {
  std::string start(bytes.substr(0, kReportStartBytes));
  // UTF-16 (little or big endian): its ASCII letters with the zero bytes
  // left out.
  if (start.size() >= 2 && ((start[0] == '\xFF' && start[1] == '\xFE') ||
                            (start[0] == '\xFE' && start[1] == '\xFF')))
    start.erase(std::remove(start.begin(), start.end(), '\0'), start.end());
  if (start.rfind("\xEF\xBB\xBF", 0) == 0) start.erase(0, 3);
  // As the triage takes it: a line that begins with the title, within the
  // first lines.
  size_t begin = 0;
  for (int line = 0; line < kTitleSearchLines && begin < start.size(); ++line) {
    if (start.compare(begin, std::strlen(kReportTitlePrefix), kReportTitlePrefix) == 0) return true;
    const size_t end = start.find('\n', begin);
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return false;
}

}  // namespace triage
