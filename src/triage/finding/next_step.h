// The next step printed under a finding: the device problem's own step for
// a device with a problem number that has one, else the finding code's.
#pragma once

#include <string>

#include "triage/finding/finding.h"

namespace triage {

std::string NextStepOf(const Finding& finding);

}  // namespace triage
