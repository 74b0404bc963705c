#include "triage/finding/next_step.h"

#include <string_view>

#include "config/next_steps.h"

namespace triage {
namespace {

constexpr bool AllFilled() {
  for (const config::FindingNextStep& entry : config::kFindingNextSteps)
    if (entry.code == nullptr || entry.step == nullptr) return false;
  for (const config::ProblemNextStep& entry : config::kProblemNextSteps)
    if (entry.number == 0 || entry.step == nullptr) return false;
  return true;
}
static_assert(AllFilled(), "every next step names its code and its step");

}  // namespace

std::string NextStepOf(const Finding& finding) {
  if (finding.facts.problemCode)
    for (const config::ProblemNextStep& entry : config::kProblemNextSteps)
      if (entry.number == *finding.facts.problemCode) return entry.step;
  for (const config::FindingNextStep& entry : config::kFindingNextSteps)
    if (std::string_view(entry.code) == finding.code) return entry.step;
  return "";
}

}  // namespace triage
