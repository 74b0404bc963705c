#include "triage/rules/event_rules.h"

#include <utility>

#include "config/event_filters.h"
#include "config/product_files.h"
#include "config/product_programs.h"
#include "triage/layout/event_line.h"
#include "triage/finding/finding_codes.h"
#include "triage/layout/text_match.h"
#include "triage/rules/windows_event_texts.h"

namespace triage {
namespace {

constexpr size_t kGroupsKept = 256;
constexpr size_t kDetailLines = 6;
constexpr size_t kModuleLines = 4;

bool IsEventSection(Section section) { return section >= Section::kApplicationEvents; }

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The value after `label` in `text`, up to a comma, " ; " or the end.
std::optional<std::string> ValueAfter(std::string_view text, std::string_view label) {
  const size_t at = text.find(label);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view value = text.substr(at + label.size());
  value = value.substr(0, std::min(value.find(", "), value.find(" ; ")));
  return std::string(Trim(value));
}

bool IsProductProgram(std::string_view program) {
  const std::string lower = Lowered(program);
  for (const char* name : config::kProductPrograms)
    if (lower == Lowered(name)) return true;
  return false;
}

bool NamesProductProgram(std::string_view text) {
  for (const char* name : config::kProductPrograms)
    if (ContainsIgnoringCase(text, Lowered(name))) return true;
  return false;
}

// A code-integrity event that names one of the product's drivers.
std::string ProductDriverNamed(std::string_view text) {
  for (const config::ProductFile& file : config::kDriverFiles)
    if (ContainsIgnoringCase(text, Lowered(file.name))) return file.name;
  for (const char* source : config::DriverSources)
    if (ContainsIgnoringCase(text, std::string(source) + ".sys")) return std::string(source) + ".sys";
  return "";
}

std::string Readable(const std::string& timeKey) {
  if (timeKey.size() != 18) return timeKey;
  return timeKey.substr(0, 10) + " " + timeKey.substr(10);
}

}  // namespace

void EventRules::Feed(const ScanLine& line) {
  if (!IsEventSection(line.section)) {
    Flush();
    return;
  }
  if (TrimRight(line.text) == kSeparatorLine) {
    Flush();
    return;
  }
  if (const auto source = EventSource(line.text)) {
    Flush();
    Start(line, *source);
    return;
  }
  if (event_) MessageLine(line);
}

void EventRules::Start(const ScanLine& line, std::string_view source) {
  event_ = Event{};
  event_->first = line.Quote();
  event_->section = line.section;
  event_->title = line.title;
  event_->source = std::string(source);
  event_->time = TimeKey(line.text).value_or("");
  MessageLine(line);
}

void EventRules::MessageLine(const ScanLine& line) {
  Event& event = *event_;
  const std::string_view text = line.text;
  const std::string_view trimmed = Trim(text);
  if (event.underModule) {
    event.underModule = false;
    if (!StartsWith(trimmed, kModuleFilePrefix)) {
      if (event.modules.size() < kModuleLines) event.modules.push_back(line.Quote());
      return;
    }
  }
  if (StartsWith(trimmed, kModuleFilePrefix)) {
    // A crash names its module by name and by path: one file, described
    // twice in two spellings; it is quoted once.
    const std::string described = Lowered(trimmed);
    for (const QuotedLine& module : event.modules)
      if (Lowered(Trim(module.text)) == described) return;
    if (event.modules.size() < kModuleLines) {
      event.modules.push_back(line.Quote());
      event.underModule = true;
    }
    return;
  }
  if (NamesProductProgram(text)) event.namesProduct = true;
  bool detail = false;
  const auto take = [&](const char* label, std::string& into) {
    if (const auto value = ValueAfter(text, label)) {
      if (into.empty()) into = *value;
      detail = true;
    }
  };
  std::string appPath;
  std::string modulePath;
  take(kFaultingApplicationName, event.program);
  take(kFaultingModuleName, event.module);
  take(kExceptionCode, event.exception);
  take(kFaultOffset, event.offset);
  take(kFaultingApplicationPath, appPath);
  take(kFaultingModulePath, modulePath);
  const size_t hang = text.find(kHangProgramPrefix);
  if (hang != std::string_view::npos && event.program.empty()) {
    const std::string_view rest = text.substr(hang + std::char_traits<char>::length(kHangProgramPrefix));
    const size_t end = rest.find(kHangProgramEnd);
    if (end != std::string_view::npos) event.program = std::string(rest.substr(0, end));
  }
  if (const auto code = ValueAfter(text, kBugcheckCodePrefix)) {
    std::string value = *code;
    value = value.substr(0, value.find_first_of(" .;("));
    if (StartsWith(value, "0x") || StartsWith(value, "0X")) value.erase(0, 2);
    if (event.bugcheck.empty()) event.bugcheck = value;
  }
  if (detail && line.number != event.first.number && event.details.size() < kDetailLines)
    event.details.push_back(line.Quote());
}

void EventRules::Flush() {
  if (!event_) return;
  Classify(*event_);
  event_.reset();
}

void EventRules::Classify(Event& event) {
  const std::string& source = event.source;
  if (event.section == Section::kSetupEvents) {
    AddToGroup(codes::kEventError, Severity::kInfo, source, "Setup error of " + source, event);
    return;
  }
  if (event.section == Section::kApplicationEvents) {
    const bool product =
        event.program.empty() ? event.namesProduct : IsProductProgram(event.program);
    const std::string who = event.program.empty()
                                ? (product ? "A program of the product" : "A program")
                                : (product ? "The product's program " + event.program
                                           : event.program);
    if (source == kApplicationErrorSource) {
      std::string what = who + " crashed";
      if (!event.module.empty()) what += " in " + event.module;
      if (!event.exception.empty()) {
        what += " (exception " + event.exception;
        if (!event.offset.empty()) what += " at offset " + event.offset;
        what += ")";
      }
      AddToGroup(codes::kEventCrash, product ? Severity::kCritical : Severity::kInfo,
                 source + "|" + Lowered(event.program) + "|" + Lowered(event.module), what, event);
    } else if (source == kApplicationHangSource) {
      AddToGroup(codes::kEventHang, product ? Severity::kCritical : Severity::kInfo,
                 source + "|" + Lowered(event.program), who + " stopped responding", event);
    } else {
      AddToGroup(codes::kEventError, event.namesProduct ? Severity::kWarning : Severity::kInfo,
                 source, "Application event of " + source, event);
    }
    return;
  }
  const std::string lower = Lowered(source);
  const std::string message(event.first.text);
  if (lower == kSaveDumpSource || lower == kSystemErrorSource) {
    if (!event.bugcheck.empty() || ContainsIgnoringCase(message, kBugcheckWord)) {
      AddToGroup(codes::kEventBugcheck, Severity::kCritical, event.bugcheck,
                 "Windows stopped with a bugcheck" +
                     (event.bugcheck.empty() ? "" : " (0x" + event.bugcheck + ")"),
                 event);
      return;
    }
    AddToGroup(codes::kEventError, Severity::kInfo, source, "System event of " + source, event);
  } else if (lower == kCodeIntegritySource) {
    const std::string driver = ProductDriverNamed(message);
    AddToGroup(codes::kEventCodeIntegrity, driver.empty() ? Severity::kWarning : Severity::kCritical,
               driver,
               driver.empty() ? "Code integrity refused a file"
                              : "Code integrity refused the product's driver " + driver,
               event);
  } else if (lower == kKernelWheaSource || lower == kWheaLoggerSource) {
    AddToGroup(codes::kEventHardwareError, Severity::kWarning, source,
               "Hardware error reported by " + source, event);
  } else if (lower == kPopupSource) {
    AddToGroup(codes::kEventPopup, Severity::kWarning, source, "System popup", event);
  } else {
    bool driver = false;
    for (const char* name : config::DriverSources)
      if (lower == name) driver = true;
    if (driver)
      AddToGroup(codes::kEventDriver, Severity::kInfo, source, "Scanner driver " + source, event);
    else
      AddToGroup(codes::kEventError, Severity::kInfo, source, "System event of " + source, event);
  }
}

void EventRules::AddToGroup(const char* code, Severity severity, std::string detail,
                            std::string what, Event& event) {
  const std::string key = std::string(code) + "|" + event.title + "|" + event.source + "|" +
                          detail;
  auto found = groups_.find(key);
  if (found == groups_.end()) {
    if (groups_.size() >= kGroupsKept) {
      ++groupsLeftOut_;
      return;
    }
    std::vector<QuotedLine> lines{std::move(event.first)};
    for (QuotedLine& line : event.details) lines.push_back(std::move(line));
    for (QuotedLine& line : event.modules) lines.push_back(std::move(line));
    found = groups_
                .emplace(key, Group{code, severity, event.title, std::move(what),
                                    std::move(lines), 0, event.time, event.time})
                .first;
    order_.push_back(&found->second);
  }
  Group& group = found->second;
  ++group.count;
  if (!event.time.empty()) {
    if (group.firstTime.empty() || event.time < group.firstTime) group.firstTime = event.time;
    if (event.time > group.lastTime) group.lastTime = event.time;
  }
}

void EventRules::Finish(FindingList& findings) {
  Flush();
  for (const Group* group : order_) {
    std::string message = group->what + ": " + std::to_string(group->count) +
                          (group->count == 1 ? " event" : " events");
    if (group->count == 1 || group->firstTime == group->lastTime)
      message += group->firstTime.empty() ? "" : ", " + Readable(group->firstTime);
    else
      message += ", first " + Readable(group->firstTime) + ", last " + Readable(group->lastTime);
    findings.Add(group->code, group->severity, group->title, message + ".", group->lines);
  }
  if (groupsLeftOut_ > 0 && !order_.empty())
    findings.Add(codes::kReportTooManyFindings, Severity::kWarning, order_.back()->title,
                 std::to_string(groupsLeftOut_) + " more events of other kinds left out.",
                 {order_.back()->lines.front()});
  groups_.clear();
  order_.clear();
}

}  // namespace triage
