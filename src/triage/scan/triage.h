// Triage of one report: its findings and, on request, its sections.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "triage/finding/finding.h"
#include "triage/input/line_reader.h"
#include "triage/input/triage_error.h"
#include "triage/layout/report_sections.h"
#include "triage/layout/section_tracker.h"
#include "triage/scan/pc_identity.h"

namespace triage {

struct TriageResult {
  std::vector<Finding> findings;
  std::vector<ReportSection> sections;  // only when asked for
  uint64_t lineCount = 0;
  // How the report was saved: UTF-8 with a byte-order mark and UTF-16 come
  // as UTF-8 text, whatever code page was asked for.
  TextEncoding encoding = TextEncoding::kAnsi;
};

// "-" reads the standard input. Reads the report twice: once for its
// layout, once for its findings; memory stays bounded unless the sections
// are asked for.
TriageResult TriageFile(const std::string& path, bool withSections);
// The same, its sections handed to `sections` as they are read rather than
// kept in the result.
TriageResult TriageFile(const std::string& path, SectionSink& sections);
// A line of the report read once more: its number, its text (cut to
// kLineLimit bytes), the section it opens (null when it opens none) and the
// section it stands in.
using ReportLineVisitor =
    std::function<void(uint64_t number, std::string_view line, const SectionStart* opened,
                       Section section)>;
// Triages the report without its sections and hands the result to
// `triaged`; then reads the report once more for each of `rereads`, line by
// line, so that what comes after the findings is written as it is read.
void TriageFileThenReread(const std::string& path,
                          const std::function<void(const TriageResult&)>& triaged,
                          const std::vector<ReportLineVisitor>& rereads);
// Triages the report without its sections and hands the result to
// `triaged`; then reads the report once more, handing its sections to
// `sections` as they are read.
void TriageFileThenSections(const std::string& path,
                            const std::function<void(const TriageResult&)>& triaged,
                            SectionSink& sections);
// As TriageFileThenReread, of a text held in memory; `name` stands for it
// in error messages.
void TriageTextThenReread(std::string_view text, const std::string& name,
                          const std::function<void(const TriageResult&)>& triaged,
                          const std::vector<ReportLineVisitor>& rereads);
// A report of a fleet: the digest of its bytes and, unless it is a copy,
// its findings (without the sections) and its PC's identity.
struct FleetReport {
  std::string digest;  // SHA-256, lower-case hex
  bool copy = false;
  TriageResult result;
  PcIdentity identity;
};
// Reads the report for its layout and its digest; when `isCopy` says a
// report of that digest came before, reads no more; else reads it once more
// for its findings and identity.
FleetReport TriageFleetReport(const std::string& path,
                              const std::function<bool(const std::string& digest)>& isCopy);
// As TriageFleetReport; unless the report is a copy, hands it to `triaged`
// and then reads it once more, line by line, to `reread`.
void TriageFleetReportThenReread(const std::string& path,
                                 const std::function<bool(const std::string& digest)>& isCopy,
                                 const std::function<void(const FleetReport&)>& triaged,
                                 const ReportLineVisitor& reread);
// As TriageFleetReport, of a report's bytes held in memory; `name` stands
// for them in error messages.
FleetReport TriageFleetText(std::string_view text, const std::string& name,
                            const std::function<bool(const std::string& digest)>& isCopy);
// `name` stands for the text in error messages.
TriageResult TriageText(std::string_view text, const std::string& name, bool withSections);

}  // namespace triage
