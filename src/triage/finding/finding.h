// What triage says about a report: findings that quote report lines.
//
// A finding has a stable code ("device.problem", "dump.recent", ...) that
// scripts and the fleet tools key on, a severity, the title of the section
// it stands in, and the lines it quotes: the finding's own line first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace triage {

enum class Severity { kCritical, kWarning, kInfo };

const char* SeverityName(Severity severity);  // "critical", "warning", "info"

struct QuotedLine {
  uint64_t number = 0;  // 1-based line number in the report
  std::string text;     // without its line end, at most kLineLimit bytes
  // The report's line was longer: `text` is its beginning, `length` its
  // length in bytes.
  bool cut = false;
  uint64_t length = 0;
};

// One exception code and offset of a crash.
struct Fault {
  std::string exception;
  std::string offset;
  bool operator==(const Fault& other) const {
    return exception == other.exception && offset == other.offset;
  }
};

// What a finding is about, as fields that ticket systems route on; empty
// (0, no value) where the finding has none.
struct FindingFacts {
  uint64_t count = 0;     // events of a group, entries of a list
  std::string firstTime;  // "yyyy.mm.dd HH:MM:SS" of the group's first event
  std::string lastTime;
  std::string deviceId;  // the hardware id of a device line
  std::optional<uint32_t> problemCode;
  std::string path;     // a file of the product
  std::string program;  // the program that crashed or hung
  std::string module;   // the module it crashed in
  std::vector<Fault> faults;  // the distinct exception codes and offsets
  std::string bugcheck;       // a bugcheck's code, eight hexadecimal digits
};

struct Finding {
  std::string code;  // stable: see finding_codes.h
  Severity severity = Severity::kInfo;
  std::string section;  // the title of the section the finding's line is in
  std::string message;  // what the lines mean, in support's words
  // The finding's own line first, then the lines that explain it.
  std::vector<QuotedLine> lines;
  FindingFacts facts = {};
  // What the engineer does next, from the code's (or the device problem's)
  // entry in config/next_steps.h; empty when none is known.
  std::string nextStep = {};

  uint64_t line() const { return lines.empty() ? 0 : lines.front().number; }
  const std::string& text() const;
};

}  // namespace triage
