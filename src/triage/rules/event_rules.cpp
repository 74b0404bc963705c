#include "triage/rules/event_rules.h"

#include <algorithm>
#include <utility>

#include "config/event_filters.h"
#include "config/event_weights.h"
#include "config/product_files.h"
#include "config/product_programs.h"
#include "triage/finding/finding_codes.h"
#include "triage/layout/text_match.h"
#include "triage/records/event_record.h"
#include "triage/rules/bugcheck_text.h"
#include "triage/layout/windows_event_texts.h"

namespace triage {
namespace {

constexpr size_t kGroupsKept = 256;
constexpr size_t kDetailLines = 6;
constexpr size_t kModuleLines = 4;
constexpr size_t kFaultsKept = 8;

bool IsEventSection(Section section) { return section >= Section::kApplicationEvents; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

void AppendLowered(std::string_view text, std::string& into) {
  const size_t at = into.size();
  into.resize(at + text.size());
  for (size_t i = 0; i < text.size(); ++i) into[at + i] = LowerAscii(text[i]);
}

// Whether `text` is `lower` (ASCII, lower case) in any letter case.
bool IsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (LowerAscii(text[i]) != lower[i]) return false;
  return true;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// The product's programs lower-cased once, not at every event.
const std::vector<std::string>& LoweredProductPrograms() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> lowered;
    for (const char* name : config::kProductPrograms) lowered.push_back(Lowered(name));
    return lowered;
  }();
  return names;
}

bool IsProductProgram(std::string_view program) {
  for (const std::string& name : LoweredProductPrograms())
    if (IsIgnoringCase(program, name)) return true;
  return false;
}

// `lowered` is the line lower-cased: each name is then found by a plain
// search.
bool NamesProductProgram(std::string_view lowered) {
  for (const std::string& name : LoweredProductPrograms())
    if (lowered.find(name) != std::string_view::npos) return true;
  return false;
}

bool IsDriverSource(std::string_view source) {
  static const std::vector<std::string_view> names(config::DriverSources.begin(),
                                                   config::DriverSources.end());
  for (const std::string_view name : names)
    if (IsIgnoringCase(source, name)) return true;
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

template <typename Words>
bool SaysAny(std::string_view text, const Words& words) {
  for (const char* word : words)
    if (ContainsIgnoringCase(text, word)) return true;
  return false;
}

std::string FaultsText(const std::vector<Fault>& faults) {
  std::string text;
  for (const Fault& fault : faults) {
    if (fault.exception.empty() && fault.offset.empty()) continue;
    text += text.empty() ? " (" : "; ";
    text += fault.exception.empty() ? "offset " + fault.offset
                                    : "exception " + fault.exception +
                                          (fault.offset.empty() ? "" : " at offset " + fault.offset);
  }
  return text.empty() ? text : text + ")";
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
  if (ParseEventLine(line.text, record_)) {
    Flush();
    Start(line, record_);
    return;
  }
  if (reading_) MessageLine(line);
}

// The event read before keeps its strings' room for this one.
void EventRules::Start(const ScanLine& line, const EventRecord& record) {
  reading_ = true;
  Event& event = event_;
  line.QuoteInto(event.first);
  event.section = line.section;
  if (title_ != line.title) {
    title_ = line.title;
    event.title.assign(line.title);
  }
  event.source.assign(record.source);
  event.said.assign(record.said);
  event.time.assign(record.time);
  event.program.clear();
  event.module.clear();
  event.details.clear();
  event.modules.clear();
  event.underModule = false;
  event.namesProduct = false;
  event.bugcheck.clear();
  event.exception.clear();
  event.offset.clear();
  event.dotNetProgram.clear();
  event.hardware =
      IsIgnoringCase(record.source, kKernelWheaSource) || IsIgnoringCase(record.source, kWheaLoggerSource);
  event.fatal = false;
  MessageLine(line);
}

void EventRules::MessageLine(const ScanLine& line) {
  Event& event = event_;
  const std::string_view text = line.text;
  const EventFacts facts = ParseEventFacts(text);
  if (event.underModule) {
    event.underModule = false;
    if (!facts.moduleFile) {
      if (event.modules.size() < kModuleLines) event.modules.push_back(line.Quote());
      return;
    }
  }
  if (facts.moduleFile) {
    // A crash names its module by name and by path: one file, described
    // twice in two spellings; it is quoted once.
    const std::string_view described = Trim(text);
    for (const QuotedLine& module : event.modules)
      if (SameIgnoringCase(Trim(module.text), described)) return;
    if (event.modules.size() < kModuleLines) {
      event.modules.push_back(line.Quote());
      event.underModule = true;
    }
    return;
  }
  // Only an application event is weighed by whether it names the product.
  if (!event.namesProduct && event.section == Section::kApplicationEvents) {
    lowered_.clear();
    AppendLowered(text, lowered_);
    event.namesProduct = NamesProductProgram(lowered_);
  }
  if (event.hardware && !event.fatal && SaysAny(text, config::kFatalHardwareErrorWords))
    event.fatal = true;
  const bool dotNet = event.source == kDotNetRuntimeSource;
  if (dotNet && event.dotNetProgram.empty() && facts.dotNetProgram)
    event.dotNetProgram = std::string(*facts.dotNetProgram);
  const auto take = [](const std::optional<std::string_view>& value, std::string& into) {
    if (value && into.empty()) into.assign(*value);
  };
  take(facts.program, event.program);
  take(facts.module, event.module);
  take(facts.exception, event.exception);
  take(facts.offset, event.offset);
  if (dotNet) take(facts.dotNetException, event.exception);
  take(facts.hangProgram, event.program);
  take(facts.bugcheck, event.bugcheck);
  if (facts.NamesCrash(dotNet) && line.number != event.first.number &&
      event.details.size() < kDetailLines)
    event.details.push_back(line.Quote());
}

void EventRules::Flush() {
  if (!reading_) return;
  reading_ = false;
  Classify(event_);
}

// A group's detail: `first`, then each of `lowered` lower-cased, apart by '|'.
const std::string& EventRules::Detail(std::string_view first,
                                      std::initializer_list<std::string_view> lowered) {
  detail_.assign(first);
  for (const std::string_view part : lowered) {
    detail_ += '|';
    AppendLowered(part, detail_);
  }
  return detail_;
}

void EventRules::ClassifyApplication(Event& event) {
  const std::string& source = event.source;
  // A .NET program that ended on an unhandled exception crashed as surely
  // as one that Windows Error Reporting names.
  const bool dotNetCrash = source == kDotNetRuntimeSource && !event.dotNetProgram.empty();
  if (dotNetCrash) event.program = event.dotNetProgram;
  const bool product =
      event.program.empty() ? event.namesProduct : IsProductProgram(event.program);
  const auto who = [&event, product] {
    return event.program.empty() ? std::string(product ? "A program of the product" : "A program")
                                 : (product ? "The product's program " + event.program
                                            : event.program);
  };
  if (source == kApplicationErrorSource || dotNetCrash) {
    const auto what = [&] {
      std::string text = who() + " crashed";
      if (!event.module.empty()) text += " in " + event.module;
      if (dotNetCrash) text += " on a .NET exception";
      return text;
    };
    Group* group = AddToGroup(codes::kEventCrash, product ? Severity::kCritical : Severity::kInfo,
                              Detail(source, {event.program, event.module}), what, event);
    if (!group) return;
    group->program = event.program;
    group->module = event.module;
    const Fault fault{event.exception, event.offset};
    if ((!fault.exception.empty() || !fault.offset.empty()) && group->faults.size() < kFaultsKept &&
        std::find(group->faults.begin(), group->faults.end(), fault) == group->faults.end())
      group->faults.push_back(fault);
  } else if (source == kApplicationHangSource) {
    Group* group = AddToGroup(codes::kEventHang, product ? Severity::kCritical : Severity::kInfo,
                              Detail(source, {event.program}),
                              [&] { return who() + " stopped responding"; }, event);
    if (group) group->program = event.program;
  } else {
    AddToGroup(codes::kEventError, event.namesProduct ? Severity::kWarning : Severity::kInfo,
               source, [&] { return "Application event of " + source; }, event);
  }
}

void EventRules::Classify(Event& event) {
  const std::string& source = event.source;
  if (event.section == Section::kSetupEvents) {
    AddToGroup(codes::kEventError, Severity::kInfo, source,
               [&] { return "Setup error of " + source; }, event);
    return;
  }
  if (event.section == Section::kApplicationEvents) {
    ClassifyApplication(event);
    return;
  }
  const std::string_view message = event.first.text;
  const auto systemEvent = [&] { return "System event of " + source; };
  if (IsIgnoringCase(source, kSaveDumpSource) || IsIgnoringCase(source, kSystemErrorSource)) {
    if (!event.bugcheck.empty() || ContainsIgnoringCase(message, kBugcheckWord)) {
      const std::string bugcheck = event.bugcheck;
      Group* group = AddToGroup(
          codes::kEventBugcheck, Severity::kCritical, bugcheck,
          [&] {
            return "Windows stopped with a bugcheck" +
                   (bugcheck.empty() ? "" : " (" + BugcheckText(bugcheck) + ")");
          },
          event);
      if (group) group->bugcheck = bugcheck;
      return;
    }
    AddToGroup(codes::kEventError, Severity::kInfo, source, systemEvent, event);
  } else if (IsIgnoringCase(source, kCodeIntegritySource)) {
    const std::string driver = ProductDriverNamed(message);
    AddToGroup(codes::kEventCodeIntegrity, driver.empty() ? Severity::kWarning : Severity::kCritical,
               driver,
               [&] {
                 return driver.empty() ? std::string("Code integrity refused a file")
                                       : "Code integrity refused the product's driver " + driver;
               },
               event);
  } else if (IsIgnoringCase(source, kKernelWheaSource) ||
             IsIgnoringCase(source, kWheaLoggerSource)) {
    // Corrected errors are counted apart from those the hardware could not
    // correct, which stop the PC.
    if (event.fatal)
      AddToGroup(codes::kEventHardwareFatal, Severity::kCritical, source,
                 [&] { return "Fatal hardware error reported by " + source; }, event);
    else
      AddToGroup(codes::kEventHardwareError, Severity::kWarning, source,
                 [&] { return "Hardware error reported by " + source; }, event);
  } else if (IsIgnoringCase(source, kPopupSource)) {
    AddToGroup(codes::kEventPopup, Severity::kWarning, source,
               [] { return std::string("System popup"); }, event);
  } else {
    // Here the group follows from the source and the message's first line
    // alone: a run of the same event counts in the group of the one before.
    if (repeated_ && event.section == repeatedSection_ && source == repeatedSource_ &&
        event.said == repeatedSaid_ && event.title == repeated_->title) {
      Count(*repeated_, event);
      return;
    }
    Group* group = nullptr;
    const bool driver = IsDriverSource(source);
    if (driver && SaysAny(event.said, config::kDeviceRemovalWords)) {
      // Identical removals are counted on their own: repeated, they point at
      // a cable, a connector or a hub.
      const std::string& removal = event.said;
      detail_.assign(source);
      detail_ += '|';
      detail_ += removal;
      group = AddToGroup(
          codes::kEventDriver, Severity::kInfo, detail_,
          [&] {
            return "Scanner driver " + source + " reported its device removed (\"" + removal +
                   "\")";
          },
          event);
      if (group) group->removal = true;
    } else if (driver) {
      group = AddToGroup(codes::kEventDriver, Severity::kInfo, source,
                         [&] { return "Scanner driver " + source; }, event);
    } else {
      group = AddToGroup(codes::kEventError, Severity::kInfo, source, systemEvent, event);
    }
    repeated_ = group;
    repeatedSection_ = event.section;
    repeatedSource_ = source;
    repeatedSaid_ = event.said;
  }
}

template <typename What>
EventRules::Group* EventRules::AddToGroup(const char* code, Severity severity,
                                          const std::string& detail, const What& what,
                                          Event& event) {
  key_.assign(code);
  key_ += '|';
  key_ += event.title;
  key_ += '|';
  key_ += event.source;
  key_ += '|';
  key_ += detail;
  auto found = groups_.find(key_);
  if (found == groups_.end()) {
    if (groups_.size() >= kGroupsKept) {
      ++groupsLeftOut_;
      return nullptr;
    }
    std::vector<QuotedLine> lines{std::move(event.first)};
    for (QuotedLine& line : event.details) lines.push_back(std::move(line));
    for (QuotedLine& line : event.modules) lines.push_back(std::move(line));
    found = groups_
                .emplace(key_, Group{code, severity, event.title, what(), std::move(lines), 0,
                                     event.time, event.time})
                .first;
    order_.push_back(&found->second);
  }
  Count(found->second, event);
  return &found->second;
}

void EventRules::Count(Group& group, const Event& event) {
  ++group.count;
  if (!event.time.empty()) {
    if (group.firstTime.empty() || event.time < group.firstTime) group.firstTime = event.time;
    if (event.time > group.lastTime) group.lastTime = event.time;
  }
}

void EventRules::Finish(FindingList& findings) {
  Flush();
  for (const Group* group : order_) {
    const bool repeatedRemoval = group->removal && group->count >= config::kRepeatedRemovals;
    std::string message = group->what + FaultsText(group->faults) + ": " +
                          std::to_string(group->count) + (group->count == 1 ? " event" : " events");
    if (group->count == 1 || group->firstTime == group->lastTime)
      message += group->firstTime.empty() ? "" : ", " + group->firstTime;
    else
      message += ", first " + group->firstTime + ", last " + group->lastTime;
    FindingFacts facts;
    facts.count = group->count;
    facts.firstTime = group->firstTime;
    facts.lastTime = group->lastTime;
    facts.program = group->program;
    facts.module = group->module;
    facts.faults = group->faults;
    facts.bugcheck = group->bugcheck;
    findings.Add(repeatedRemoval ? codes::kDeviceRemoved : group->code,
                 repeatedRemoval ? Severity::kWarning : group->severity, group->title,
                 message + ".", group->lines, std::move(facts));
  }
  if (groupsLeftOut_ > 0 && !order_.empty())
    findings.Add(codes::kReportTooManyFindings, Severity::kWarning, order_.back()->title,
                 std::to_string(groupsLeftOut_) + " more events of other kinds left out.",
                 {order_.back()->lines.front()});
  groups_.clear();
  order_.clear();
  repeated_ = nullptr;
}

}  // namespace triage
