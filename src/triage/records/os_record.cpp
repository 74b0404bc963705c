#include "triage/records/os_record.h"

#include "triage/layout/report_texts.h"
#include "triage/layout/text_match.h"

namespace triage {

std::optional<OsBuildRecord> ParseOsBuildLine(std::string_view line) {
  if (!StartsWith(line, kOsBuildPrefix)) return std::nullopt;
  const std::string_view build = line.substr(std::char_traits<char>::length(kOsBuildPrefix));
  OsBuildRecord record;
  record.family = Trim(build.substr(0, build.find(';')));
  const std::string_view label = kOsProductNameLabel;
  const size_t nameAt = build.find(label);
  if (nameAt != std::string_view::npos) record.productName = Trim(build.substr(nameAt + label.size()));
  return record;
}

}  // namespace triage
