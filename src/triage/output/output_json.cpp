#include "triage/output/output.h"

namespace triage {
namespace {

using Json = nlohmann::ordered_json;

std::string NameUtf8(const std::string& name) {
  return CodePage::Find(kUtf8CodePage)->ToUtf8(name);
}

Json LineJson(const QuotedLine& line, const CodePage& codePage) {
  Json json = {{"line", line.number}, {"text", codePage.ToUtf8(line.text)}};
  if (line.cut) {
    json["cut"] = true;
    json["length"] = line.length;
  }
  return json;
}

const char* EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8Bom:
      return "utf-8";
    case TextEncoding::kUtf16Le:
      return "utf-16le";
    case TextEncoding::kUtf16Be:
      return "utf-16be";
    case TextEncoding::kAnsi:
      break;
  }
  return "ansi";
}

}  // namespace

Json FindingJson(const Finding& finding, const CodePage& codePage) {
  Json lines = Json::array();
  for (const QuotedLine& line : finding.lines) lines.push_back(LineJson(line, codePage));
  return {{"code", finding.code},
          {"severity", SeverityName(finding.severity)},
          {"section", finding.section},
          {"line", finding.line()},
          {"text", codePage.ToUtf8(finding.text())},
          // Messages quote report texts too (a device, a drive).
          {"message", codePage.ToUtf8(finding.message)},
          {"lines", std::move(lines)}};
}

Json FindingsJson(const std::string& name, const TriageResult& result, const CodePage& asked) {
  const CodePage& codePage = ReportCodePage(result, asked);
  Json findings = Json::array();
  for (const Finding& finding : result.findings) findings.push_back(FindingJson(finding, codePage));
  Json json = {{"schema", kJsonSchemaVersion},
               {"report", NameUtf8(name)},
               {"encoding", EncodingName(result.encoding)},
               {"lines", result.lineCount},
               {"findings", std::move(findings)}};
  if (!result.sections.empty()) {
    Json sections = Json::array();
    for (const ReportSection& section : result.sections) {
      Json lines = Json::array();
      for (const QuotedLine& line : section.lines) lines.push_back(LineJson(line, codePage));
      sections.push_back({{"title", section.title},
                          {"line", section.lines.front().number},
                          {"lines", std::move(lines)}});
    }
    json["sections"] = std::move(sections);
  }
  return json;
}

Json ErrorJson(const std::string& name, const std::string& error) {
  return {{"schema", kJsonSchemaVersion}, {"report", NameUtf8(name)}, {"error", NameUtf8(error)}};
}

Json DiffJson(const std::string& before, const std::string& after, const ReportDiff& diff,
              const CodePage& codePage) {
  Json truncated = Json::array();
  for (const auto& [side, finding] : diff.truncated)
    truncated.push_back({{"report", side}, {"finding", FindingJson(finding, codePage)}});
  const auto findings = [&](const std::vector<Finding>& list) {
    Json out = Json::array();
    for (const Finding& finding : list) out.push_back(FindingJson(finding, codePage));
    return out;
  };
  Json changes = Json::array();
  for (const Change& change : diff.changes) {
    Json json = {{"section", change.section},
                 {"change", change.kind},
                 {"text", codePage.ToUtf8(change.text)}};
    json["old_line"] = change.oldLine == 0 ? Json(nullptr) : Json(change.oldLine);
    json["new_line"] = change.newLine == 0 ? Json(nullptr) : Json(change.newLine);
    changes.push_back(std::move(json));
  }
  return {{"schema", kJsonSchemaVersion},
          {"old", NameUtf8(before)},
          {"new", NameUtf8(after)},
          {"differ", diff.differs()},
          {"truncated", std::move(truncated)},
          {"new_findings", findings(diff.newFindings)},
          {"gone_findings", findings(diff.goneFindings)},
          {"changes", std::move(changes)}};
}

}  // namespace triage
