// The events of the Application, Setup and System sections as findings,
// grouped by kind, source and what they name (the program and module of a
// crash, the program of a hang, the bugcheck code, the driver): 300 events
// make a handful of findings, each with its count, first and last date and
// the lines of its first event.
#pragma once

#include <initializer_list>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "triage/finding/finding_list.h"
#include "triage/records/event_record.h"
#include "triage/rules/scan_line.h"

namespace triage {

class EventRules {
 public:
  void Feed(const ScanLine& line);
  // The section ended: the event being read is complete.
  void Flush();
  void Finish(FindingList& findings);

 private:
  // One event as it is read: its first line and what its message names.
  struct Event {
    QuotedLine first;
    Section section = Section::kTitle;
    std::string title;
    std::string source;
    std::string time;  // "yyyy.mm.dd HH:MM:SS": sorts in time order
    std::string said;  // the first line's message
    std::string program;
    std::string module;
    std::vector<QuotedLine> details;  // the lines that identify a crash
    std::vector<QuotedLine> modules;  // "* File: " and the line under it
    bool underModule = false;
    bool namesProduct = false;
    std::string bugcheck;
    std::string exception;
    std::string offset;
    std::string dotNetProgram;  // a .NET Runtime event's "Application: "
    bool hardware = false;      // of a WHEA or machine-check source
    bool fatal = false;         // its message says the error was fatal
  };
  struct Group {
    const char* code;
    Severity severity;
    std::string title;
    std::string what;
    std::vector<QuotedLine> lines;
    uint64_t count = 0;
    std::string firstTime;
    std::string lastTime;
    std::string program = {};
    std::string module = {};
    std::string bugcheck = {};
    std::vector<Fault> faults = {};  // distinct exception codes and offsets, bounded
    bool removal = false;       // identical removal messages of a product driver
  };
  void Start(const ScanLine& line, const EventRecord& record);
  void MessageLine(const ScanLine& line);
  void Classify(Event& event);
  void ClassifyApplication(Event& event);
  const std::string& Detail(std::string_view first, std::initializer_list<std::string_view> lowered);
  void Count(Group& group, const Event& event);
  // `what` makes the group's text, only when the group is new.
  template <typename What>
  Group* AddToGroup(const char* code, Severity severity, const std::string& detail,
                    const What& what, Event& event);

  // The event being read, when `reading_`; kept from one event to the next
  // so that its strings keep their room.
  Event event_;
  bool reading_ = false;
  const char* title_ = nullptr;  // the section title event_.title holds
  // Room reused at every line and event: an event's first line read, the
  // line lower-cased, a group's key and detail.
  EventRecord record_;
  std::string lowered_;
  std::string key_;
  std::string detail_;
  std::unordered_map<std::string, Group> groups_;
  std::vector<const Group*> order_;  // groups in the order of their first event
  // The group of the last System event weighed by its source and first line
  // alone, with them.
  Group* repeated_ = nullptr;
  Section repeatedSection_ = Section::kSystemEvents;
  std::string repeatedSource_;
  std::string repeatedSaid_;
  uint64_t groupsLeftOut_ = 0;
};

}  // namespace triage
