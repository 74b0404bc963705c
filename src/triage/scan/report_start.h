// Whether bytes begin as a report does: the title within the first lines,
// in the ANSI code page, UTF-8 or UTF-16. Files in a folder and the parts of
// a mail are taken by this test.
#pragma once

#include <cstddef>
#include <string_view>

namespace triage {

// The title stands within the first lines; this much of a file holds them.
constexpr size_t kReportStartBytes = 1024;

// `start`: the first kReportStartBytes bytes (or all, when fewer).
bool BeginsLikeReport(std::string_view start);

}  // namespace triage
