#include "triage/layout/text_match.h"

#include <cstdlib>

namespace triage {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Digits(std::string_view text, size_t at, size_t count) {
  int value = 0;
  for (size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

bool AllDigits(std::string_view text, size_t at, size_t count) {
  if (at + count > text.size()) return false;
  for (size_t i = at; i < at + count; ++i)
    if (!IsDigit(text[i])) return false;
  return true;
}

}  // namespace

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }


bool Matches(std::string_view line, std::string_view fixed, Match match) {
  switch (match) {
    case Match::kWholeLine:
      return TrimRight(line) == TrimRight(fixed);
    case Match::kPrefix:
      return StartsWith(line, TrimRight(fixed));
    case Match::kContains: {
      // At the end of a line the fixed text may have lost its trailing blanks.
      const std::string_view trimmedLine = TrimRight(line);
      const std::string_view trimmedFixed = TrimRight(fixed);
      return line.find(fixed) != std::string_view::npos ||
             (trimmedLine.size() >= trimmedFixed.size() &&
              trimmedLine.substr(trimmedLine.size() - trimmedFixed.size()) == trimmedFixed);
    }
  }
  return false;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view lowerNeedle) {
  if (lowerNeedle.empty()) return true;
  if (text.size() < lowerNeedle.size()) return false;
  const char first = lowerNeedle[0];
  for (size_t i = 0; i + lowerNeedle.size() <= text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != first) continue;
    size_t k = 1;
    for (; k < lowerNeedle.size(); ++k) {
      char d = text[i + k];
      if (d >= 'A' && d <= 'Z') d = static_cast<char>(d - 'A' + 'a');
      if (d != lowerNeedle[k]) break;
    }
    if (k == lowerNeedle.size()) return true;
  }
  return false;
}

std::optional<long long> LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  if (i >= text.size() || !IsDigit(text[i])) return std::nullopt;
  long long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (value > 100000000000000000LL) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

std::optional<DayStamp> ParseDayStamp(std::string_view text) {
  if (!AllDigits(text, 0, 4) || text.size() < 10 || text[4] != '.' || !AllDigits(text, 5, 2) ||
      text[7] != '.' || !AllDigits(text, 8, 2))
    return std::nullopt;
  return DayStamp{Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2)};
}

long long SignedDayDistance(const DayStamp& later, const DayStamp& earlier) {
  return static_cast<long long>(later.year - earlier.year) * 365 +
         (later.month - earlier.month) * 30 + (later.day - earlier.day);
}

long long DayDistance(const DayStamp& a, const DayStamp& b) {
  return std::llabs(SignedDayDistance(a, b));
}

}  // namespace triage
