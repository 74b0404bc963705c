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

}  // namespace

std::string DiffText(const std::string& before, const std::string& after, const ReportDiff& diff,
                     const CodePage& codePage) {
  const auto text = [&](const std::string& raw) { return TerminalText(raw, codePage); };
  const std::string oldName = NameText(before);
  const std::string newName = NameText(after);
  std::string out = "--- " + oldName + "\n+++ " + newName + "\n";
  // What is compared, before what changed.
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
  if (!diff.differs()) return out + "no changes\n";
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
  std::string section;
  for (const Change& change : diff.changes) {
    if (change.section != section) {
      section = change.section;
      out += "\n[" + section + "]\n";
    }
    out += "  " + change.kind + " (" + Line(change.oldLine, change.newLine) + "): " +
           text(change.text) + "\n";
  }
  return out;
}

}  // namespace triage
