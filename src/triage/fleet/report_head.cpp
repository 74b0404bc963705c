#include "triage/fleet/report_head.h"

#include "config/fleet_identity.h"
#include "triage/finding/finding_codes.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

const Finding* FirstOf(const std::vector<Finding>& findings, std::string_view code) {
  for (const Finding& finding : findings)
    if (finding.code == code) return &finding;
  return nullptr;
}

}  // namespace

void ReportHeadReader::Feed(std::string_view line, Section section) {
  if (section >= Section::kProcesses) return;
  identity_.Feed(line, section);
  if (section != Section::kInstalledSoftware || !installDate_.empty()) return;
  const std::string_view trimmed = Trim(line);
  const size_t date = trimmed.find(kSoftwareInstallDate);
  if (date == std::string_view::npos || trimmed.rfind(config::kProductSoftwareName, 0) != 0)
    return;
  const std::string_view rest = trimmed.substr(date + std::string_view(kSoftwareInstallDate).size());
  installDate_ = std::string(Trim(rest.substr(0, rest.find(';'))));
}

ReportHead ReportHeadReader::Take(const std::vector<Finding>& findings) {
  ReportHead head{identity_.Take(), std::move(installDate_), {}, {}};
  if (FirstOf(findings, codes::kScannerUnseen))
    head.usb = "USB could not be read";
  else if (FirstOf(findings, codes::kScannerMissing))
    head.usb = "not seen on USB";
  else
    head.usb = "seen on USB";
  if (FirstOf(findings, codes::kDriverMissing)) {
    head.driver = "missing";
  } else if (FirstOf(findings, codes::kDriverOld)) {
    head.driver = "of an old scanner family";
  } else if (const Finding* problem = FirstOf(findings, codes::kDeviceProblem);
             problem && problem->severity == Severity::kCritical) {
    // Only a device of the product is critical.
    head.driver = problem->facts.problemCode
                      ? "device problem " + std::to_string(*problem->facts.problemCode)
                      : "device problem";
  } else {
    head.driver = "no fault found";
  }
  return head;
}

}  // namespace triage
