// The whole triage of one report of any bytes: its findings, its plain and
// JSON outputs, and the comparison of the input's two halves; and each of
// its lines read as every section's record. The plain
// output holds no byte that acts on a terminal; the JSON is valid UTF-8 on
// one line. The first byte picks the code page the report is read in.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz_check.h"
#include "triage/input/code_page.h"
#include "triage/output/diff_writer.h"
#include "triage/output/json_sections.h"
#include "triage/output/output.h"
#include "triage/diff/report_diff.h"
#include "triage/output/text_escape.h"
#include "triage/scan/triage.h"
#include "triage/input/utf8.h"
#include "triage/records/device_record.h"
#include "triage/records/dump_record.h"
#include "triage/records/event_record.h"
#include "triage/records/os_record.h"
#include "triage/records/process_record.h"
#include "triage/records/file_record.h"
#include "triage/records/software_record.h"
#include "triage/records/usb_node.h"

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

// A line the sections' writer wrote: one whole object, valid UTF-8.
void CheckJsonLine(const std::string& line) {
  Check(!line.empty() && line.back() == '\n' && line.find('\n') == line.size() - 1,
        "a JSON Lines object over two lines");
  Check(triage::IsValidUtf8(line), "JSON output that is not UTF-8");
  const auto parsed = nlohmann::ordered_json::parse(line, nullptr, false);
  Check(!parsed.is_discarded(), "a JSON Lines object that does not parse");
  // Written piece by piece, the bytes are those of the whole object dumped.
  if (!parsed.is_discarded())
    Check(parsed.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict) + "\n" ==
              line,
          "sections written as read differ from the whole object");
}

// A field that is a view stands inside its line.
void CheckInside(std::string_view field, std::string_view line) {
  if (field.empty()) return;
  Check(field.data() >= line.data() && field.data() + field.size() <= line.data() + line.size(),
        "a record's field outside its line");
}

// Four hex digits in lower case, or nothing.
void CheckId(const std::string& id) {
  Check(id.empty() || id.size() == 4, "a USB id that is not four digits");
  for (const char c : id)
    Check((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'), "a USB id that is not lower-case hex");
}

void CheckRecords(std::string_view text) {
  triage::FileRecordReader files;
  uint64_t number = 0;
  uint64_t entries = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (const auto device = triage::ParseDeviceLine(line)) {
      CheckInside(device->description, line);
      CheckInside(device->hardwareId, line);
      Check(device->vendorId.size() == device->productId.size(), "a vendor id without its product");
      CheckId(device->vendorId);
      CheckId(device->productId);
    }
    if (const auto problem = triage::ParseDeviceProblem(line)) {
      CheckInside(problem->codeText, line);
      CheckInside(problem->name, line);
      if (problem->code)
        Check(problem->codeText.find_first_not_of("0123456789") == std::string_view::npos,
              "a problem code read from a text that is not a number");
    }
    if (const auto node = triage::ParseUsbNode(line)) {
      CheckInside(node->name, line);
      CheckInside(node->serial, line);
      CheckId(node->vendorId);
      CheckId(node->productId);
      Check(node->blanks <= line.size(), "a tree node indented past its line");
    }
    if (const auto software = triage::ParseSoftwareLine(line)) {
      CheckInside(software->name, line);
      CheckInside(software->version, line);
      CheckInside(software->installDate, line);
      Check(software->hasVersion || software->version.empty(), "a version without its label");
    }
    if (const auto event = triage::ParseEventLine(line)) {
      CheckInside(event->source, line);
      CheckInside(event->message, line);
      CheckInside(event->said, line);
    }
    const triage::EventFacts facts = triage::ParseEventFacts(line);
    for (const auto& fact : {facts.program, facts.module, facts.exception, facts.offset,
                             facts.dotNetException, facts.applicationPath, facts.modulePath,
                             facts.dotNetProgram, facts.hangProgram, facts.bugcheck})
      if (fact) CheckInside(*fact, line);
    if (const auto folder = triage::ParseDumpFolderLine(line)) CheckInside(folder->folder, line);
    if (const auto dump = triage::ParseDumpFileLine(line)) {
      CheckInside(dump->name, line);
      if (dump->created) CheckInside(*dump->created, line);
    }
    if (const auto process = triage::ParseProcessLine(line)) {
      CheckInside(process->text, line);
      Check(process->figures || !process->text.empty(), "a blank process line");
    }
    if (const auto os = triage::ParseOsBuildLine(line)) {
      CheckInside(os->family, line);
      CheckInside(os->productName, line);
    }
    const triage::DumpAnalysisRecord analysis = triage::ParseDumpAnalysisLine(line);
    Check(!(analysis.bugcheck && analysis.callSite), "a stop code that is also a frame");
    if (analysis.bugcheck) CheckInside(*analysis.bugcheck, line);
    if (analysis.callSite) CheckInside(*analysis.callSite, line);
    if (const auto file = files.Feed(number, line)) {
      ++entries;
      Check(file->line >= 1 && file->line < number, "a file entry that closes where it opens");
    }
  }
  if (files.Finish()) ++entries;
  Check(entries <= number, "more file entries than lines");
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
  CheckRecords(text);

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
    std::ostringstream written;
    triage::JsonSectionsWriter writer(written);
    writer.Start("fuzz.log", plain, codePage);
    for (const triage::ReportSection& section : withSections.sections) {
      writer.Open(section.section, section.title.c_str());
      for (const triage::QuotedLine& line : section.lines)
        writer.Line({line.number, line.text, line.cut, line.length});
      writer.Close();
    }
    writer.Finish();
    CheckJsonLine(written.str());
  }

  const size_t half = text.size() / 2;
  triage::TriageResult before;
  triage::TriageResult after;
  if (Triaged(text.substr(0, half), true, before) && Triaged(text.substr(half), true, after)) {
    const triage::ReportDiff diff = triage::DiffReports(before, after);
    CheckPlain(triage::DiffText("old.log", "new.log", diff, codePage));
    CheckJson(triage::DiffJson("old.log", "new.log", diff, codePage));
    // Written change by change, the bytes are those of the whole object.
    std::ostringstream written;
    triage::DiffWriter writer(written, true, "old.log", "new.log", codePage);
    triage::ReportDiff findings = diff;
    findings.changes.clear();
    writer.Start(findings, diff.differs());
    for (const triage::Change& change : diff.changes) writer.Add(change);
    writer.Finish();
    const std::string whole =
        triage::DumpedJson(triage::DiffJson("old.log", "new.log", diff, codePage)) + "\n";
    Check(written.str() == whole,
          "a comparison written change by change differs from the whole object");
  }
  return 0;
}
