#include <sstream>

#include "triage/output/diff_writer.h"
#include "triage/output/output.h"
#include "triage/output/text_escape.h"

namespace triage {
namespace {

std::string Line(uint64_t oldLine, uint64_t newLine) {
  std::string text;
  if (oldLine) text += "old " + std::to_string(oldLine);
  if (newLine) text += std::string(text.empty() ? "" : ", ") + "new " + std::to_string(newLine);
  return text;
}

// What is compared and the findings, before what changed.
std::string HeadText(const std::string& before, const std::string& after, const ReportDiff& diff,
                     bool differs, const CodePage& codePage) {
  const auto text = [&](const std::string& raw) { return TerminalText(raw, codePage); };
  const std::string oldName = NameText(before);
  const std::string newName = NameText(after);
  std::string out = "--- " + oldName + "\n+++ " + newName + "\n";
  const ComparedReports& compared = diff.compared;
  if (compared.differentPcs)
    out += "warning: the reports are of different PCs: " + oldName + " of " +
           text(compared.oldPc) + ", " + newName + " of " + text(compared.newPc) + "\n";
  if (compared.oldIsNewer)
    out += "warning: the old report is the newer one: " + oldName + " of " +
           text(compared.oldDate) + ", " + newName + " of " + text(compared.newDate) + "\n";
  for (const auto& [side, finding] : diff.truncated)
    out += (side == "old" ? oldName : newName) + ":" + std::to_string(finding.line()) +
           ": cut off: " + text(finding.message) + "\n";
  if (!differs) return out + "no changes\n";
  const auto findings = [&](const char* heading, const std::vector<Finding>& list,
                            const std::string& name) {
    if (list.empty()) return;
    out += std::string("\n[") + heading + "]\n";
    for (const Finding& finding : list)
      out += "  " + name + ":" + std::to_string(finding.line()) + ": " +
             SeverityName(finding.severity) + ": " + finding.code + ": " + text(finding.message) +
             "\n";
  };
  findings("new findings", diff.newFindings, newName);
  findings("gone findings", diff.goneFindings, oldName);
  if (!diff.grownFindings.empty()) {
    out += "\n[grown findings]\n";
    for (const GrownFinding& grown : diff.grownFindings)
      out += "  " + newName + ":" + std::to_string(grown.finding.line()) + ": " +
             SeverityName(grown.finding.severity) + ": " + grown.finding.code + ": " +
             text(grown.finding.message) + " (" + std::to_string(grown.oldCount) + " -> " +
             std::to_string(grown.newCount) + ")\n";
  }
  return out;
}

}  // namespace

DiffWriter::DiffWriter(std::ostream& out, bool json, const std::string& before,
                       const std::string& after, const CodePage& codePage)
    : out_(out), json_(json), before_(before), after_(after), codePage_(codePage) {}

void DiffWriter::Start(const ReportDiff& findings, bool differs) {
  if (!json_) {
    out_ << HeadText(before_, after_, findings, differs, codePage_);
    return;
  }
  nlohmann::ordered_json head = DiffJson(before_, after_, findings, codePage_);
  head["differ"] = differs;
  std::string text = DumpedJson(head);
  // The changes' array, last and still empty, is left open for them.
  text.resize(text.size() - 2);
  out_ << text;
}

void DiffWriter::Add(const Change& change) {
  if (json_) {
    out_ << (first_ ? "" : ",") << DumpedJson(ChangeJson(change, codePage_));
  } else {
    if (change.section != section_) {
      section_ = change.section;
      out_ << "\n[" << section_ << "]\n";
    }
    out_ << "  " << change.kind << " (" << Line(change.oldLine, change.newLine)
         << "): " << TerminalText(change.text, codePage_) << "\n";
  }
  first_ = false;
}

void DiffWriter::Finish() {
  if (json_) out_ << "]}\n";
}

std::string DiffText(const std::string& before, const std::string& after, const ReportDiff& diff,
                     const CodePage& codePage) {
  std::ostringstream out;
  DiffWriter writer(out, false, before, after, codePage);
  writer.Start(diff, diff.differs());
  if (diff.differs())
    for (const Change& change : diff.changes) writer.Add(change);
  writer.Finish();
  return out.str();
}

}  // namespace triage
