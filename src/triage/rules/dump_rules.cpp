#include "triage/rules/dump_rules.h"

#include "config/product_programs.h"
#include "triage/finding/finding_codes.h"

namespace triage {
namespace {

constexpr size_t kFramesQuoted = 3;
constexpr char kBugcheckCodeLine[] = "Bugcheck code ";

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A stack frame of the engine: its number, two hexadecimal digits, first.
bool IsFrame(std::string_view line) {
  return line.size() > 3 && IsHexDigit(line[0]) && IsHexDigit(line[1]) && line[2] == ' ';
}

// The call site: the frame's last word ("module!function+0x1c" or
// "module+0x1c4d").
std::string CallSite(std::string_view frame) {
  frame = TrimRight(frame);
  const size_t blank = frame.rfind(' ');
  return std::string(blank == std::string_view::npos ? frame : frame.substr(blank + 1));
}

bool IsProductProgramDump(std::string_view name) {
  const std::string lower = Lowered(name);
  for (const char* program : config::kProductPrograms)
    if (StartsWith(lower, Lowered(program) + ".")) return true;
  return false;
}

}  // namespace

void DumpRules::Feed(const ScanLine& line, const std::optional<DayStamp>& reportDate,
                     FindingList& findings) {
  if (dump_) {
    const bool separator = TrimRight(line.text) == kDumpAnalysisSeparator;
    if (!dump_->inAnalysis && separator) {
      dump_->inAnalysis = true;
      return;
    }
    if (dump_->inAnalysis && !separator) {
      AnalysisLine(line);
      return;
    }
    Flush(findings);
    if (separator) return;
  }
  if (StartsWith(line.text, kDumpFolderPrefix)) {
    kernelFolder_ = ContainsIgnoringCase(line.text, kKernelDumpFolder);
    return;
  }
  if (!StartsWith(line.text, kDumpFilePrefix) || !reportDate) return;
  const size_t timeAt = line.text.rfind(kDumpTimeSeparator);
  if (timeAt == std::string_view::npos) return;
  const auto created =
      ParseDayStamp(line.text.substr(timeAt + std::char_traits<char>::length(kDumpTimeSeparator)));
  if (!created) return;
  const long long daysBefore = SignedDayDistance(*reportDate, *created);
  if (daysBefore >= kRecentDumpDays) return;
  const size_t nameAt = std::char_traits<char>::length(kDumpFilePrefix);
  const std::string name(Trim(line.text.substr(nameAt, timeAt > nameAt ? timeAt - nameAt : 0)));
  dump_ = Dump{{line.Quote()}, name, "", daysBefore, kernelFolder_, false, 0, line.title};
}

// The engine's output: the bugcheck code and the top frames name the fault;
// the dump's path and the echo of the engine's options do not.
void DumpRules::AnalysisLine(const ScanLine& line) {
  const std::string_view text = TrimRight(line.text);
  if (StartsWith(text, kBugcheckCodeLine)) {
    if (!dump_->fault.empty()) return;
    dump_->fault = "bugcheck " + std::string(Trim(text.substr(
                                     std::char_traits<char>::length(kBugcheckCodeLine))));
    dump_->lines.push_back(line.Quote());
    return;
  }
  if (!IsFrame(text) || dump_->frames >= kFramesQuoted) return;
  if (dump_->frames++ == 0) {
    const std::string site = CallSite(text);
    dump_->fault += (dump_->fault.empty() ? "" : ", ") + std::string("in ") + site;
  }
  dump_->lines.push_back(line.Quote());
}

void DumpRules::Flush(FindingList& findings) {
  if (!dump_) return;
  const bool product = IsProductProgramDump(dump_->name);
  const Severity severity = dump_->kernel || product ? Severity::kCritical : Severity::kInfo;
  const long long days = dump_->daysBefore;
  const auto count = [](long long n) {
    return std::to_string(n) + (n == 1 ? " day" : " days");
  };
  const std::string when = days < 0 ? "dated " + count(-days) + " after the report's own date"
                                    : count(days) + " before the report";
  std::string message = std::string(dump_->kernel ? "Kernel crash dump" : "Crash dump") +
                        (product ? " of the product" : "") + " " + dump_->name + ", " + when +
                        (dump_->fault.empty() ? "." : ": " + dump_->fault + ".");
  findings.Add(codes::kDumpRecent, severity, dump_->title, std::move(message),
               std::move(dump_->lines));
  dump_.reset();
}

}  // namespace triage
