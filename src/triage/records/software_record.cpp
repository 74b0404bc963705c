#include "triage/records/software_record.h"

#include <algorithm>

#include "triage/layout/report_texts.h"
#include "triage/layout/text_match.h"

namespace triage {

std::optional<SoftwareRecord> ParseSoftwareLine(std::string_view line) {
  if (Trim(line).empty()) return std::nullopt;
  const std::string_view versionLabel = kSoftwareVersion;
  const std::string_view dateLabel = kSoftwareInstallDate;
  SoftwareRecord record;
  const size_t version = line.find(versionLabel);
  const size_t date = line.find(dateLabel);
  record.name = Trim(line.substr(0, std::min(version, date)));
  if (version != std::string_view::npos) {
    record.hasVersion = true;
    const std::string_view rest = line.substr(version + versionLabel.size());
    record.version = Trim(rest.substr(0, rest.find(';')));
  }
  if (date != std::string_view::npos) record.installDate = Trim(line.substr(date + dateLabel.size()));
  return record;
}

}  // namespace triage
