#include "triage/output/output.h"

#include "triage/output/text_escape.h"

namespace triage {
namespace {

constexpr char kReset[] = "\x1B[0m";

const char* Colour(Severity severity) {
  switch (severity) {
    case Severity::kCritical:
      return "\x1B[1;31m";
    case Severity::kWarning:
      return "\x1B[33m";
    case Severity::kInfo:
      return "\x1B[36m";
  }
  return "";
}

std::string SeverityWord(Severity severity, bool colour) {
  if (!colour) return SeverityName(severity);
  return std::string(Colour(severity)) + SeverityName(severity) + kReset;
}

std::string Counts(const std::array<uint64_t, 3>& counts) {
  return std::to_string(counts[0]) + " critical, " + std::to_string(counts[1]) + " warning, " +
         std::to_string(counts[2]) + " info";
}

std::string Quote(const QuotedLine& line, const CodePage& codePage) {
  std::string text =
      "    " + std::to_string(line.number) + " | " + TerminalText(line.text, codePage);
  if (line.cut)
    text += " [line cut: " + std::to_string(line.length) + " bytes, the first " +
            std::to_string(line.text.size()) + " shown]";
  return text + "\n";
}

}  // namespace

void Tally::Count(const TriageResult& result) {
  ++reports;
  for (const Finding& finding : result.findings)
    ++bySeverity[static_cast<size_t>(finding.severity)];
}

const CodePage& ReportCodePage(const TriageResult& result, const CodePage& asked) {
  static const CodePage utf8 = *CodePage::Find(kUtf8CodePage);
  return result.encoding == TextEncoding::kAnsi ? asked : utf8;
}

std::string NameText(const std::string& name) {
  return TerminalText(name, *CodePage::Find(kUtf8CodePage));
}

std::string FindingsText(const std::string& name, const TriageResult& result,
                         const CodePage& asked, bool colour) {
  const CodePage& codePage = ReportCodePage(result, asked);
  const std::string file = NameText(name);
  std::string text;
  Tally tally;
  tally.Count(result);
  for (const Finding& finding : result.findings) {
    text += file + ":" + std::to_string(finding.line()) + ": " +
            SeverityWord(finding.severity, colour) + ": " + finding.code + ": " +
            TerminalText(finding.message, codePage) + "\n";
    for (const QuotedLine& line : finding.lines) text += Quote(line, codePage);
    // As compilers print notes: after the finding's quoted lines.
    if (!finding.nextStep.empty())
      text += file + ":" + std::to_string(finding.line()) + ": note: " + finding.code + ": " +
              finding.nextStep + "\n";
  }
  return text + file + ": " + Counts(tally.bySeverity) + "\n";
}

std::string TotalText(const Tally& tally) {
  std::string text = "total: " + std::to_string(tally.reports) + " reports, " +
                     Counts(tally.bySeverity);
  if (tally.failed > 0) text += ", " + std::to_string(tally.failed) + " not triaged";
  return text + "\n";
}

}  // namespace triage
