// One report line as the triage rules see it: its number, its text (cut to
// kLineLimit) and the section it stands in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "triage/finding/finding.h"
#include "triage/layout/report_texts.h"

namespace triage {

struct ScanLine {
  uint64_t number = 0;
  std::string_view text;
  bool cut = false;
  uint64_t length = 0;
  Section section = Section::kTitle;
  const char* title = "";

  QuotedLine Quote() const { return QuotedLine{number, std::string(text), cut, length}; }
  // The same into a line kept from one report line to the next, whose text
  // keeps its room: no allocation per line.
  void QuoteInto(QuotedLine& into) const {
    into.number = number;
    into.text.assign(text.data(), text.size());
    into.cut = cut;
    into.length = length;
  }
};

}  // namespace triage
