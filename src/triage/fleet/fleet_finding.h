// The key a finding is counted under across reports, and where it stands.
#pragma once

#include <string>

#include "triage/finding/finding.h"

namespace triage {

inline const std::string& FindingCode(const Finding& finding) { return finding.code; }
inline uint64_t FindingLine(const Finding& finding) { return finding.line(); }
inline const std::string& FindingSection(const Finding& finding) { return finding.section; }

}  // namespace triage
