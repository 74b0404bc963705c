#include "triage/records/process_record.h"

#include "triage/layout/report_texts.h"
#include "triage/layout/text_match.h"

namespace triage {

std::optional<ProcessRecord> ParseProcessLine(std::string_view line) {
  ProcessRecord record;
  if (StartsWith(line, kProcessFiguresPrefix)) {
    record.figures = true;
    record.text = Trim(line.substr(std::char_traits<char>::length(kProcessFiguresPrefix)));
    return record;
  }
  record.text = Trim(line);
  if (record.text.empty()) return std::nullopt;
  return record;
}

}  // namespace triage
