// The key a finding is counted under across reports.
#pragma once

#include <string>

#include "triage/finding.h"

namespace triage {

inline const std::string& FindingCode(const Finding& finding) { return finding.message; }
inline uint64_t FindingLine(const Finding& finding) {
  return finding.lines.empty() ? 0 : finding.lines.front().number;
}

}  // namespace triage

namespace triage {

inline std::string FindingSection(const Finding&) { return ""; }

}  // namespace triage
