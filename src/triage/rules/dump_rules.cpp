#include "triage/rules/dump_rules.h"

#include "config/product_programs.h"
#include "triage/finding/finding_codes.h"
#include "triage/records/dump_record.h"
#include "triage/rules/bugcheck_text.h"

namespace triage {
namespace {

constexpr size_t kFramesQuoted = 3;

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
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
  if (const auto folder = ParseDumpFolderLine(line.text)) {
    kernelFolder_ = folder->kernel;
    folder_ = std::string(folder->folder);
    return;
  }
  const auto file = ParseDumpFileLine(line.text);
  if (!file || !file->created || !reportDate) return;
  const auto created = ParseDayStamp(*file->created);
  if (!created) return;
  const long long daysBefore = SignedDayDistance(*reportDate, *created);
  if (daysBefore >= kRecentDumpDays) return;
  const std::string name(file->name);
  dump_ = Dump{{line.Quote()}, name, "", daysBefore, kernelFolder_, false, 0, line.title};
  dump_->path = folder_ + name;
}

// The engine's output: the bugcheck code and the top frames name the fault;
// the dump's path and the echo of the engine's options do not.
void DumpRules::AnalysisLine(const ScanLine& line) {
  const DumpAnalysisRecord record = ParseDumpAnalysisLine(line.text);
  if (record.bugcheck) {
    if (!dump_->fault.empty()) return;
    const std::string_view code = *record.bugcheck;
    dump_->bugcheck = Lowered(code);
    dump_->fault = "bugcheck " + std::string(code);
    const std::string named = BugcheckText(code);
    if (named.size() > code.size() + 2) dump_->fault += named.substr(code.size() + 2);
    dump_->lines.push_back(line.Quote());
    return;
  }
  if (!record.callSite || dump_->frames >= kFramesQuoted) return;
  if (dump_->frames++ == 0)
    dump_->fault += (dump_->fault.empty() ? "" : ", ") + std::string("in ") +
                    std::string(*record.callSite);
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
  FindingFacts facts;
  facts.path = dump_->path;
  facts.bugcheck = dump_->bugcheck;
  findings.Add(codes::kDumpRecent, severity, dump_->title, std::move(message),
               std::move(dump_->lines), std::move(facts));
  dump_.reset();
}

}  // namespace triage
