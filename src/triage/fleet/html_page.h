// One report as one self-contained HTML page: nothing loaded from outside,
// a content security policy that allows only the page's own style (named by
// its digest), the findings on top, each a link to its line, the report
// below with line numbers, each section folded under its header (a link
// to a line opens it), the USB
// tree as a tree. All report text is escaped.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "triage/input/code_page.h"
#include "triage/scan/triage.h"

namespace triage {

// The page of a triaged report whose text is `reportText`.
std::string HtmlPage(const std::string& name, const TriageResult& result,
                     const CodePage& codePage);

// Text made safe to stand in an element or an attribute value.
std::string HtmlEscaped(std::string_view utf8);

// Reads the report and writes its page; returns the exit code: 2 when it
// cannot, else 1 when a finding is critical, else 0.
int WriteHtmlPage(const std::string& report, const std::string& pagePath,
                  const CodePage& codePage, std::ostream& err);

}  // namespace triage
