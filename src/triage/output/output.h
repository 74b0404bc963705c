// What the triage program prints: lines in the compiler and linter form for
// reading, JSON Lines for ticket systems. Report texts are converted from
// the report's code page to UTF-8; plain text is escaped so that nothing in
// it acts on a terminal.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "triage/input/code_page.h"
#include "triage/diff/report_diff.h"
#include "triage/scan/triage.h"

#include <nlohmann/json.hpp>

namespace triage {

// Version of the JSON objects' layout: raised when a field changes meaning.
constexpr int kJsonSchemaVersion = 2;

// Findings of a kind in one report or across reports.
struct Tally {
  std::array<uint64_t, 3> bySeverity = {};  // critical, warning, info
  uint64_t reports = 0;
  uint64_t failed = 0;  // files that could not be triaged
  void Count(const TriageResult& result);
};

// The code page the report's own texts are in: UTF-8 for a report re-saved
// as UTF-8 with a byte-order mark or as UTF-16.
const CodePage& ReportCodePage(const TriageResult& result, const CodePage& asked);

// "FILE:LINE: SEVERITY: CODE: message" for each finding, its quoted lines
// under it, then "FILE: N critical, N warning, N info".
std::string FindingsText(const std::string& name, const TriageResult& result,
                         const CodePage& codePage, bool colour);
std::string TotalText(const Tally& tally);
std::string DiffText(const std::string& before, const std::string& after, const ReportDiff& diff,
                     const CodePage& codePage);

// A JSON Lines line without its line end. Every text is UTF-8 by then;
// should one not be, it gets U+FFFD rather than ending the program.
std::string DumpedJson(const nlohmann::ordered_json& json);

// A report line as {"line", "text"} and, for a cut one, "cut" and "length".
nlohmann::ordered_json LineJson(uint64_t number, std::string_view text, bool cut,
                                uint64_t length, const CodePage& codePage);
nlohmann::ordered_json FindingJson(const Finding& finding, const CodePage& codePage);
// One JSON Lines object per report: schema, report, encoding, lines,
// findings; JsonSectionsWriter adds the sections.
nlohmann::ordered_json FindingsJson(const std::string& name, const TriageResult& result,
                                    const CodePage& codePage);
nlohmann::ordered_json ErrorJson(const std::string& name, const std::string& error);
nlohmann::ordered_json ChangeJson(const Change& change, const CodePage& codePage);
nlohmann::ordered_json DiffJson(const std::string& before, const std::string& after,
                                const ReportDiff& diff, const CodePage& codePage);

// File names come from the command line: shown as UTF-8, escaped.
std::string NameText(const std::string& name);

}  // namespace triage
