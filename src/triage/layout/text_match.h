// Comparing report lines with the program's fixed texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "triage/layout/report_texts.h"

namespace triage {

std::string_view TrimRight(std::string_view text);  // blanks and tabs
std::string_view TrimLeft(std::string_view text);
std::string_view Trim(std::string_view text);
// Inline, its first byte compared first: it is asked of every line, most
// of them beginning otherwise.
inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && (prefix.empty() || text[0] == prefix[0]) &&
         text.compare(0, prefix.size(), prefix) == 0;
}

// The fixed text matches the line as `match` says, trailing blanks aside.
bool Matches(std::string_view line, std::string_view fixed, Match match);

// Whether `text` holds `lowerNeedle` (ASCII, lower case) in any letter case.
bool ContainsIgnoringCase(std::string_view text, std::string_view lowerNeedle);

// The decimal number at the start of `text` (leading blanks skipped).
std::optional<long long> LeadingNumber(std::string_view text);

struct DayStamp {
  int year = 0;
  int month = 0;
  int day = 0;
};

// "yyyy.mm.dd" at the start of `text`.
std::optional<DayStamp> ParseDayStamp(std::string_view text);

// The report's approximate distance in days: 30-day months, 365-day years.
long long DayDistance(const DayStamp& a, const DayStamp& b);
// The same, signed: how many days `later` is after `earlier`.
long long SignedDayDistance(const DayStamp& later, const DayStamp& earlier);

}  // namespace triage
