#include "triage/output/output.h"

namespace triage {
namespace {

using Json = nlohmann::ordered_json;

std::string NameUtf8(const std::string& name) {
  return CodePage::Find(kUtf8CodePage)->ToUtf8(name);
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

// The fields a finding has, each under its own name; absent when empty.
void AddFacts(const FindingFacts& facts, const CodePage& codePage, Json& json) {
  const auto text = [&](const char* name, const std::string& value) {
    if (!value.empty()) json[name] = codePage.ToUtf8(value);
  };
  if (facts.count > 0) json["count"] = facts.count;
  text("first_time", facts.firstTime);
  text("last_time", facts.lastTime);
  text("device_id", facts.deviceId);
  if (facts.problemCode) json["problem_code"] = *facts.problemCode;
  text("path", facts.path);
  text("program", facts.program);
  text("module", facts.module);
  if (!facts.faults.empty()) {
    text("exception_code", facts.faults.front().exception);
    Json faults = Json::array();
    for (const Fault& fault : facts.faults)
      faults.push_back({{"exception_code", codePage.ToUtf8(fault.exception)},
                        {"offset", codePage.ToUtf8(fault.offset)}});
    json["faults"] = std::move(faults);
  }
  text("bugcheck", facts.bugcheck);
}

}  // namespace

std::string DumpedJson(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json LineJson(uint64_t number, std::string_view text, bool cut, uint64_t length,
              const CodePage& codePage) {
  Json json = {{"line", number}, {"text", codePage.ToUtf8(text)}};
  if (cut) {
    json["cut"] = true;
    json["length"] = length;
  }
  return json;
}

Json FindingJson(const Finding& finding, const CodePage& codePage) {
  Json lines = Json::array();
  for (const QuotedLine& line : finding.lines)
    lines.push_back(LineJson(line.number, line.text, line.cut, line.length, codePage));
  Json json = {{"code", finding.code},
               {"severity", SeverityName(finding.severity)},
               {"section", finding.section},
               {"line", finding.line()},
               {"text", codePage.ToUtf8(finding.text())},
               // Messages quote report texts too (a device, a drive).
               {"message", codePage.ToUtf8(finding.message)},
               {"lines", std::move(lines)}};
  AddFacts(finding.facts, codePage, json);
  if (!finding.nextStep.empty()) json["next_step"] = finding.nextStep;
  return json;
}

Json FindingsJson(const std::string& name, const TriageResult& result, const CodePage& asked) {
  const CodePage& codePage = ReportCodePage(result, asked);
  Json findings = Json::array();
  for (const Finding& finding : result.findings) findings.push_back(FindingJson(finding, codePage));
  return {{"schema", kJsonSchemaVersion},
          {"report", NameUtf8(name)},
          {"encoding", EncodingName(result.encoding)},
          {"lines", result.lineCount},
          {"findings", std::move(findings)}};
}

Json ErrorJson(const std::string& name, const std::string& error) {
  return {{"schema", kJsonSchemaVersion}, {"report", NameUtf8(name)}, {"error", NameUtf8(error)}};
}

Json ChangeJson(const Change& change, const CodePage& codePage) {
  Json json = {{"section", change.section},
               {"change", change.kind},
               {"text", codePage.ToUtf8(change.text)}};
  json["old_line"] = change.oldLine == 0 ? Json(nullptr) : Json(change.oldLine);
  json["new_line"] = change.newLine == 0 ? Json(nullptr) : Json(change.newLine);
  return json;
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
  for (const Change& change : diff.changes) changes.push_back(ChangeJson(change, codePage));
  Json grown = Json::array();
  for (const GrownFinding& finding : diff.grownFindings)
    grown.push_back({{"finding", FindingJson(finding.finding, codePage)},
                     {"old_count", finding.oldCount},
                     {"new_count", finding.newCount}});
  const ComparedReports& compared = diff.compared;
  const auto orNull = [&](const std::string& text) {
    return text.empty() ? Json(nullptr) : Json(codePage.ToUtf8(text));
  };
  return {{"schema", kJsonSchemaVersion},
          {"old", NameUtf8(before)},
          {"new", NameUtf8(after)},
          {"old_pc", codePage.ToUtf8(compared.oldPc)},
          {"new_pc", codePage.ToUtf8(compared.newPc)},
          {"different_pcs", compared.differentPcs},
          {"old_date", orNull(compared.oldDate)},
          {"new_date", orNull(compared.newDate)},
          {"old_is_newer", compared.oldIsNewer},
          {"differ", diff.differs()},
          {"truncated", std::move(truncated)},
          {"new_findings", findings(diff.newFindings)},
          {"gone_findings", findings(diff.goneFindings)},
          {"grown_findings", std::move(grown)},
          {"changes", std::move(changes)}};
}

}  // namespace triage
