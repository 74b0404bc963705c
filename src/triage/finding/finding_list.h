// The findings of one report as they are made, bounded: a hostile report
// cannot make the triage hold more than kMaxFindings of them.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "triage/finding/finding.h"

namespace triage {

constexpr size_t kMaxFindings = 1000;
// Lines one finding quotes at most.
constexpr size_t kMaxQuotedLines = 12;

class FindingList {
 public:
  void Add(const char* code, Severity severity, std::string section, std::string message,
           std::vector<QuotedLine> lines);
  // What every PC of a kind shows is one finding: a line of a code already
  // found is quoted by that finding.
  void AddOnce(const char* code, Severity severity, std::string section, std::string message,
               QuotedLine line);
  // Critical first, each severity in report order; a last finding says how
  // many were left out.
  std::vector<Finding> Take();

 private:
  std::vector<Finding> findings_;
  std::unordered_map<std::string, size_t> once_;  // code -> index in findings_
  uint64_t leftOut_ = 0;
  uint64_t firstLeftOutLine_ = 0;
};

}  // namespace triage
