#include "sections/crash_dumps/analysis_budget.h"

namespace sections::crash_dumps {

uint32_t AnalysisBudget::NextLimit() const {
  const uint32_t left = spentMs_ >= kReportTimeBudgetMs ? 0 : kReportTimeBudgetMs - spentMs_;
  return left < kDumpTimeLimitMs ? left : kDumpTimeLimitMs;
}

void AnalysisBudget::Spend(uint32_t milliseconds) {
  spentMs_ = milliseconds >= kReportTimeBudgetMs - spentMs_ ? kReportTimeBudgetMs
                                                            : spentMs_ + milliseconds;
}

}  // namespace sections::crash_dumps
