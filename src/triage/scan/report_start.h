// Whether bytes begin as a report does, by the test the triage itself
// makes: the title at the start of one of the first lines, none of them
// overlong, in the ANSI code page, UTF-8 or UTF-16. Files in a folder and
// the parts of a mail are taken by it.
#pragma once

#include <cstddef>
#include <string_view>

#include "triage/input/line_reader.h"
#include "triage/layout/report_texts.h"

namespace triage {

// Enough to hold the first lines at their longest, in UTF-16 too.
constexpr size_t kReportStartBytes = 2 * kTitleSearchLines * (kLineLimit + 2) + 2;

// `start`: the first kReportStartBytes bytes (or all, when fewer).
bool BeginsLikeReport(std::string_view start);

// The same of text read as the triage reads it: UTF-16 decoded, without a
// byte-order mark.
bool TextBeginsLikeReport(std::string_view text);

}  // namespace triage
