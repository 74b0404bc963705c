// The whole triage of one report of any bytes: its findings, its plain and
// JSON outputs, and the comparison of the input's two halves. The plain
// output holds no byte that acts on a terminal; the JSON is valid UTF-8 on
// one line. The first byte picks the code page the report is read in.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz_check.h"
#include "triage/input/code_page.h"
#include "triage/output/output.h"
#include "triage/diff/report_diff.h"
#include "triage/output/text_escape.h"
#include "triage/scan/triage.h"
#include "triage/input/utf8.h"

namespace {

using triage::CodePage;

// Every line of the plain output is safe on a terminal.
void CheckPlain(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    Check(triage::IsTerminalSafe(std::string_view(text).substr(start, end - start)),
          "a control character, C1 control or bidirectional override in the plain output");
    start = end + 1;
  }
}

// The strict dump throws on a text that is not UTF-8.
void CheckJson(const nlohmann::ordered_json& json) {
  std::string text;
  try {
    text = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
  } catch (const nlohmann::ordered_json::exception&) {
    Check(false, "JSON output with a text that is not UTF-8");
  }
  Check(triage::IsValidUtf8(text), "JSON output that is not UTF-8");
  Check(text.find('\n') == std::string::npos, "a JSON Lines object over two lines");
}

bool Triaged(std::string_view text, bool sections, triage::TriageResult& result) {
  try {
    result = triage::TriageText(text, "fuzz.log", sections);
    return true;
  } catch (const triage::TriageError&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const int kPages[] = {1252, 1251, triage::kUtf8CodePage};
  const CodePage codePage = *CodePage::Find(kPages[data[0] % 3]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  triage::TriageResult plain;
  if (Triaged(text, false, plain)) {
    CheckPlain(triage::FindingsText("fuzz\x1B.log", plain, codePage, false));
    CheckJson(triage::FindingsJson("fuzz.log", plain, codePage));
    for (const triage::Finding& finding : plain.findings) {
      Check(!finding.lines.empty(), "a finding without a line");
      Check(!finding.code.empty(), "a finding without a code");
      for (const triage::QuotedLine& line : finding.lines)
        Check(line.text.size() <= triage::kLineLimit, "a quoted line over the limit");
    }
    triage::TriageResult withSections;
    Check(Triaged(text, true, withSections), "the sections change whether it is a report");
    Check(withSections.findings.size() == plain.findings.size(),
          "the sections change the findings");
    CheckJson(triage::FindingsJson("fuzz.log", withSections, codePage));
  }

  const size_t half = text.size() / 2;
  triage::TriageResult before;
  triage::TriageResult after;
  if (Triaged(text.substr(0, half), true, before) && Triaged(text.substr(half), true, after)) {
    const triage::ReportDiff diff = triage::DiffReports(before, after);
    CheckPlain(triage::DiffText("old.log", "new.log", diff, codePage));
    CheckJson(triage::DiffJson("old.log", "new.log", diff, codePage));
  }
  return 0;
}
