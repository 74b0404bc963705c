#include "triage/output.h"

#include <array>

namespace triage {
namespace {

constexpr std::array<Severity, 3> kSeverities = {Severity::kCritical, Severity::kWarning,
                                                 Severity::kInfo};

std::string Upper(const char* text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// Report lines come from the customer's PC: control characters in them would
// act on the reader's terminal, so they print as \xNN.
std::string Printable(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
      static const char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
  return out;
}

// File names come from the command line, not from the report.
std::string NameUtf8(const std::string& name) {
  return CodePage::Find(kUtf8CodePage)->ToUtf8(name);
}

nlohmann::ordered_json LineJson(const QuotedLine& line, const CodePage& codePage) {
  return {{"line", line.number}, {"text", codePage.ToUtf8(line.text)}};
}

}  // namespace

std::string FindingsText(const std::string& name, const TriageResult& result) {
  std::array<size_t, 3> counts = {};
  for (const Finding& finding : result.findings) ++counts[static_cast<size_t>(finding.severity)];
  std::string text = name + ": " + std::to_string(counts[0]) + " critical, " +
                     std::to_string(counts[1]) + " warning, " + std::to_string(counts[2]) +
                     " info\n";
  for (const Severity severity : kSeverities) {
    if (counts[static_cast<size_t>(severity)] == 0) continue;
    text += "\n" + Upper(SeverityName(severity)) + "\n";
    for (const Finding& finding : result.findings) {
      if (finding.severity != severity) continue;
      text += "  line " + std::to_string(finding.lines.front().number) + ": " +
              Printable(finding.message) + "\n";
      for (const QuotedLine& line : finding.lines)
        text += "    " + std::to_string(line.number) + " | " + Printable(line.text) + "\n";
    }
  }
  return text;
}

std::string DiffText(const std::string& before, const std::string& after,
                     const std::vector<Change>& changes) {
  std::string text = "--- " + before + "\n+++ " + after + "\n";
  if (changes.empty()) return text + "no changes\n";
  std::string section;
  for (const Change& change : changes) {
    if (change.section != section) {
      section = change.section;
      text += "\n[" + section + "]\n";
    }
    text += "  " + change.kind + ": " + Printable(change.text) + "\n";
  }
  return text;
}

nlohmann::ordered_json FindingsJson(const std::string& name, const TriageResult& result,
                            const CodePage& codePage) {
  nlohmann::ordered_json findings = nlohmann::ordered_json::array();
  for (const Finding& finding : result.findings) {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const QuotedLine& line : finding.lines) lines.push_back(LineJson(line, codePage));
    findings.push_back({{"severity", SeverityName(finding.severity)},
                        {"line", finding.lines.front().number},
                        {"text", codePage.ToUtf8(finding.lines.front().text)},
                        // Messages quote report texts too (a source, a drive).
                        {"message", codePage.ToUtf8(finding.message)},
                        {"lines", std::move(lines)}});
  }
  nlohmann::ordered_json sections = nlohmann::ordered_json::array();
  for (const ReportSection& section : result.sections) {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const QuotedLine& line : section.lines) lines.push_back(LineJson(line, codePage));
    sections.push_back({{"title", section.title},
                        {"line", section.lines.front().number},
                        {"lines", std::move(lines)}});
  }
  return {{"report", NameUtf8(name)},
          {"lines", result.lineCount},
          {"findings", std::move(findings)},
          {"sections", std::move(sections)}};
}

nlohmann::ordered_json DiffJson(const std::string& before, const std::string& after,
                        const std::vector<Change>& changes, const CodePage& codePage) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Change& change : changes)
    list.push_back({{"section", change.section},
                    {"change", change.kind},
                    {"text", codePage.ToUtf8(change.text)}});
  return {{"old", NameUtf8(before)}, {"new", NameUtf8(after)}, {"changes", std::move(list)}};
}

}  // namespace triage
