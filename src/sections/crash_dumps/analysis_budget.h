// How long the dump analyses of one report may take: each dump a few
// minutes, all of them together ten, so that damaged dumps or symbols that
// never load cannot hold the report.
#pragma once

#include <cstdint>

namespace sections::crash_dumps {

constexpr uint32_t kDumpTimeLimitMs = 3 * 60 * 1000;
constexpr uint32_t kReportTimeBudgetMs = 10 * 60 * 1000;

class AnalysisBudget {
 public:
  // The time the next analysis may take; 0 when the budget is spent.
  uint32_t NextLimit() const;
  void Spend(uint32_t milliseconds);

 private:
  uint32_t spentMs_ = 0;
};

}  // namespace sections::crash_dumps
