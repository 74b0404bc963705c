// An event as records: its first line, time " : " source " : " message,
// and what each line of its message names (the faulting program and
// module, the exception code and offset, a hang's program, a bugcheck's
// code). Every text is a view of the one line it was read from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace triage {

struct EventRecord {
  std::string time;  // "yyyy.mm.dd HH:MM:SS"; empty when unreadable
  std::string_view source;
  std::string_view message;  // trimmed
  std::string_view said;     // the message as written, without its closing " ;"
};

// Nothing for a line that does not open an event.
std::optional<EventRecord> ParseEventLine(std::string_view line);
// The same into `record`, whose time keeps its room from one event to the
// next; false for a line that does not open an event (`record` unchanged).
bool ParseEventLine(std::string_view line, EventRecord& record);

// What one line of an event names; each field is set when the line holds
// its label, and may then be empty.
struct EventFacts {
  std::optional<std::string_view> program;    // "Faulting application name: "
  std::optional<std::string_view> module;     // "Faulting module name: "
  std::optional<std::string_view> exception;  // "Exception code: "
  std::optional<std::string_view> offset;     // "Fault offset: "
  std::optional<std::string_view> dotNetException;  // "Exception Info: "
  std::optional<std::string_view> applicationPath;
  std::optional<std::string_view> modulePath;
  std::optional<std::string_view> dotNetProgram;  // "Application: " up to a blank, ';' or ','
  std::optional<std::string_view> hangProgram;    // "The program " up to " version "
  std::optional<std::string_view> bugcheck;       // its code, without "0x"
  bool moduleFile = false;  // the line describes a module: "* File: "

  // The line names a crash's program, module, exception or path.
  bool NamesCrash(bool dotNet) const {
    return program || module || exception || offset || (dotNet && dotNetException) ||
           applicationPath || modulePath;
  }
};

EventFacts ParseEventFacts(std::string_view line);

}  // namespace triage
