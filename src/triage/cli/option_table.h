// Every option of the triage program, once: its name, its value, the modes
// it belongs to and its help line. The parser and the help are made from it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>

#include "triage/cli/command_line.h"

namespace triage {

constexpr unsigned ModeBit(Mode mode) { return 1u << static_cast<unsigned>(mode); }
constexpr unsigned kEveryMode = ModeBit(Mode::kHistory) | ModeBit(Mode::kDashboard) |
                                ModeBit(Mode::kPage) |
                                ModeBit(Mode::kDiff) | ModeBit(Mode::kFleet) |
                                ModeBit(Mode::kTriage);

struct OptionRow {
  const char* name;   // "--json"
  const char* alias;  // a short name, or null
  const char* value;  // what the value stands for ("CP"), or null for a flag
  std::variant<bool CommandLine::*, std::string CommandLine::*> target;
  unsigned modes;     // ModeBit()s of the modes it goes with
  // Giving it chooses this mode, or the option stands on its own (help,
  // version) when `selects` is empty.
  std::optional<Mode> selects;
  const char* needs;  // another option it goes only with, or null
  const char* help;   // what it does, in one sentence or two
};

extern const std::array<OptionRow, 22> kOptions;

struct ModeRow {
  Mode mode;
  const char* reports;    // how its reports are written in the usage ("OLD NEW")
  size_t minReports;
  size_t maxReports;      // SIZE_MAX: no limit
  const char* countError; // when the reports are too few or too many
  bool standardInput;     // whether "-" may name one
  bool folders;           // whether a FOLDER may stand for its reports
};

extern const std::array<ModeRow, 6> kModes;

const ModeRow& ModeRowOf(Mode mode);

}  // namespace triage
