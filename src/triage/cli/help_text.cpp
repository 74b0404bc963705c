#include "triage/cli/help_text.h"

#include <algorithm>
#include <vector>

#include "config/mail_intake.h"
#include "triage/cli/option_table.h"

namespace triage {
namespace {

constexpr size_t kWidth = 79;
constexpr size_t kHelpColumn = 24;
constexpr char kProgram[] = "diagsnap-triage";

// `words` filled into lines of at most kWidth, the first after `first`, the
// others after `indent` blanks.
std::string Filled(const std::vector<std::string>& words, std::string first, size_t indent) {
  std::string text;
  std::string line = std::move(first);
  bool lineHasWord = false;
  for (const std::string& word : words) {
    if (lineHasWord && line.size() + 1 + word.size() > kWidth) {
      text += line + "\n";
      line = std::string(indent, ' ');
      lineHasWord = false;
    }
    if (lineHasWord) line += ' ';
    line += word;
    lineHasWord = true;
  }
  return text + line + "\n";
}

std::vector<std::string> Words(const std::string& sentence) {
  std::vector<std::string> words;
  size_t begin = 0;
  while (begin < sentence.size()) {
    const size_t end = std::min(sentence.find(' ', begin), sentence.size());
    if (end > begin) words.push_back(sentence.substr(begin, end - begin));
    begin = end + 1;
  }
  return words;
}

std::string Written(const OptionRow& row) {
  return row.value ? std::string(row.name) + " " + row.value : std::string(row.name);
}

bool StandsAlone(const OptionRow& row) { return !row.selects && row.modes == kEveryMode; }

// One usage of `mode`: the option that chooses it and what that needs
// first, the others in brackets, then its reports. Where several options
// choose the mode, all of them are in brackets and a line says so.
std::string Usage(const ModeRow& mode, bool first) {
  std::vector<const OptionRow*> choosers;
  for (const OptionRow& row : kOptions)
    if (row.selects == mode.mode) choosers.push_back(&row);
  std::vector<std::string> bare;
  std::vector<std::string> bracketed;
  for (const OptionRow& row : kOptions) {
    if (!(row.modes & ModeBit(mode.mode)) || StandsAlone(row)) continue;
    const bool required =
        choosers.size() == 1 && (&row == choosers[0] ||
                                 (choosers[0]->needs && std::string(choosers[0]->needs) == row.name));
    (required ? bare : bracketed).push_back(required ? Written(row) : "[" + Written(row) + "]");
  }
  std::vector<std::string> words = bare;
  words.insert(words.end(), bracketed.begin(), bracketed.end());
  for (const std::string& word : Words(mode.reports)) words.push_back(word);
  const std::string lead = std::string(first ? "usage: " : "       ") + kProgram + " ";
  std::string text = Filled(words, lead, lead.size() + 2);
  if (choosers.size() > 1) {
    std::string names;
    for (size_t i = 0; i < choosers.size(); ++i)
      names += std::string(i == 0 ? "" : i + 1 == choosers.size() ? " or " : ", ") +
               choosers[i]->name;
    text += std::string(lead.size() + 2, ' ') + "(with at least one of " + names + ")\n";
  }
  return text;
}

std::string OptionLine(const OptionRow& row) {
  std::string names = "  " + Written(row);
  if (row.alias) names += ", " + std::string(row.alias);
  if (names.size() + 1 > kHelpColumn) {
    names += "\n";
    return names + Filled(Words(row.help), std::string(kHelpColumn, ' '), kHelpColumn);
  }
  names.resize(kHelpColumn, ' ');
  return Filled(Words(row.help), names, kHelpColumn);
}

}  // namespace

std::string HelpText() {
  std::string text;
  for (const ModeRow& mode : kModes) text += Usage(mode, text.empty());
  std::string alone;
  for (const OptionRow& row : kOptions)
    if (StandsAlone(row)) alone += (alone.empty() ? "" : " | ") + Written(row);
  text += std::string("       ") + kProgram + " " + alone + "\n\n";
  text += Filled(Words("Reads diagsnap reports and points at what matters: one line per finding, "
                       "FILE:LINE: SEVERITY: CODE: message, with the report lines it quotes, then "
                       "FILE:LINE: note: CODE: the next step for support."),
                 "", 0);
  text += "\n";
  for (const OptionRow& row : kOptions) text += OptionLine(row);
  const char* const notes[] = {
      "A REPORT of - is the standard input (the plain triage and --diff only). A FOLDER gives "
      "every report under it, and counts the other files; the Windows build expands * and ? "
      "in the last part of a name.",
      "Disk space: a warning below 2 GB free, or below 10 % on a drive under 100 GB; "
      "critical below 1 GB, or below 2 % on a drive under 100 GB.",
      "Hardware errors (WHEA, machine check): critical when the message says the error was "
      "fatal, in English; other languages stay warnings, as corrected errors do (event lines "
      "carry no event id).",
      "A PC is known by the MAC addresses of its wired adapters (globally administered; not "
      "wireless, Bluetooth, virtual, VPN or USB adapters); reports that share one are one "
      "PC, reports without one are unidentified. The scanner's serial names the scanner, "
      "not the PC.",
      "Exit status: 2 if a file could not be triaged or the command line is wrong, else 1 if "
      "a finding is critical (with --diff: if the reports differ; --summary and --html as the "
      "plain triage), else 0. --redact: 0 when every copy was written; --store: 0 when every "
      "report was stored or already there; --history: 2 when the PC has no report. Colour "
      "only on a terminal, never when NO_COLOR is set."};
  for (const char* note : notes) text += "\n" + Filled(Words(note), "", 0);
  text += "\n" + Filled(Words(std::string("The default --case-pattern: ") +
                              config::kDefaultCasePattern +
                              " (\"Case 123456\", \"Ticket: 123456\" name case 123456)."),
                        "", 0);
  return text;
}

}  // namespace triage
