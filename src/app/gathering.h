// The gathering run by the dialog: all steps, the log file after each.
#pragma once

#include <string>

#include "report/section_collectors.h"

namespace app {

// Runs the 24 steps with `collectors`; returns the whole report. A step that
// fails adds nothing; the log file is rewritten after every step.
std::string GatherWholeReport(report::SectionCollectors collectors);

}  // namespace app
