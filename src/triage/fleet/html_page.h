// One report as one self-contained HTML page: nothing loaded from outside,
// a content security policy that allows only the page's own style (named by
// its digest), a card of the PC on top, then the findings, each a link to
// its line, then the report with line numbers, each section folded under
// its header (a link to a line opens it; a section that holds a finding is
// open), the lines the findings quote marked and linked back, the USB tree
// as a tree. All report text is escaped, and each field of it is isolated
// from its neighbours' direction. The page is written as the report is
// read: its memory does not grow with the report.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "triage/finding/finding.h"
#include "triage/input/code_page.h"

namespace triage {

// Text made safe to stand in an element or an attribute value.
std::string HtmlEscaped(std::string_view utf8);

// A page's stylesheet as its content security policy allows it: by its
// SHA-256 digest ("'sha256-...'").
std::string StyleHashSource(std::string_view style);

// The findings in the page's order: criticals by config/critical_order.h
// (codes it does not name after, as they came), then warnings, then info.
std::vector<const Finding*> PageOrder(const std::vector<Finding>& findings);

// Reads the report and writes its page; returns the exit code: 2 when it
// cannot, else 1 when a finding is critical, else 0.
int WriteHtmlPage(const std::string& report, const std::string& pagePath,
                  const CodePage& codePage, std::ostream& err);

// The same page of a report's text held in memory, titled `name`, to
// `out`. Throws TriageError for a text that is no report.
void WriteHtmlPageOfText(std::string_view text, const std::string& name,
                         const CodePage& codePage, std::ostream& out);

}  // namespace triage
