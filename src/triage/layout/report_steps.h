// The 24 gathering steps of a report, in order, and the section each one
// writes: a report that stops early names the step that was running.
#pragma once

#include "triage/layout/report_texts.h"

namespace triage {

constexpr int kGatheringSteps = 24;
// Step 11, the running-software check, writes into the Directories
// section's place; step 23 writes the product's log files, if any.
constexpr int kRunningSoftwareStep = 11;
constexpr int kProductLogStep = 23;
constexpr int kEventLogStep = 24;

// The step (1 to 24) that writes `section`.
int StepOf(Section section);
// The section's title in findings and JSON.
const char* SectionTitle(Section section);
// What step `step` gathers, in support's words.
const char* StepName(int step);

}  // namespace triage
