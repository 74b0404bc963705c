#include "triage/records/event_record.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "triage/layout/event_line.h"
#include "triage/layout/report_texts.h"
#include "triage/layout/text_match.h"
#include "triage/layout/windows_event_texts.h"

namespace triage {
namespace {

// The labels an event's line may hold, in the order of `Place`.
enum Place : size_t {
  kProgram, kModule, kException, kOffset, kDotNetException, kApplicationPath, kModulePath,
  kDotNetProgram, kHangProgram, kBugcheck, kPlaces
};
constexpr std::string_view kLabels[kPlaces] = {
    kFaultingApplicationName, kFaultingModuleName, kExceptionCode,
    kFaultOffset,             kDotNetExceptionInfo, kFaultingApplicationPath,
    kFaultingModulePath,      kDotNetApplication,  kHangProgramPrefix,
    kBugcheckCodePrefix};

// The letters labels begin with, each once, as strcspn takes them.
constexpr std::array<char, kPlaces + 1> kFirstLetters = [] {
  std::array<char, kPlaces + 1> letters{};
  size_t count = 0;
  for (const std::string_view label : kLabels) {
    bool known = false;
    for (size_t i = 0; i < count; ++i) known = known || letters[i] == label[0];
    if (!known) letters[count++] = label[0];
  }
  return letters;
}();

// Where each label first stands in `line` (npos where it does not), as
// text.find(label) says, in one pass over the line: strcspn finds the next
// letter a label begins with, many bytes at a time, and the labels are
// compared where it stands. strcspn wants a terminated text: the line is
// copied; a byte 0 in it is stepped over.
std::array<size_t, kPlaces> LabelPlaces(std::string_view line) {
  std::array<size_t, kPlaces> places;
  places.fill(std::string_view::npos);
  thread_local std::string terminated;
  terminated.assign(line.data(), line.size());
  for (size_t at = std::strcspn(terminated.c_str(), kFirstLetters.data()); at < line.size();
       at += 1 + std::strcspn(terminated.c_str() + at + 1, kFirstLetters.data())) {
    if (line[at] == '\0') continue;
    for (size_t label = 0; label < kPlaces; ++label) {
      const std::string_view text = kLabels[label];
      // Its first and last letters before the whole label.
      if (places[label] == std::string_view::npos && text[0] == line[at] &&
          at + text.size() <= line.size() && line[at + text.size() - 1] == text.back() &&
          line.compare(at, text.size(), text) == 0)
        places[label] = at;
    }
  }
  return places;
}

std::optional<std::string_view> After(std::string_view text, size_t place, Place label) {
  if (place == std::string_view::npos) return std::nullopt;
  return text.substr(place + kLabels[label].size());
}

// The value after the label, up to a comma, " ; " or the end.
std::optional<std::string_view> ValueAfter(std::string_view text, size_t place, Place label) {
  std::optional<std::string_view> value = After(text, place, label);
  if (!value) return value;
  return Trim(value->substr(0, std::min(value->find(", "), value->find(" ; "))));
}

}  // namespace

std::optional<EventRecord> ParseEventLine(std::string_view line) {
  EventRecord record;
  if (!ParseEventLine(line, record)) return std::nullopt;
  return record;
}

bool ParseEventLine(std::string_view line, EventRecord& record) {
  const std::optional<EventHead> head = ParseEventHead(line);
  if (!head) return false;
  const std::string_view source = head->source;
  // Sorts in time order; shown as the report writes it.
  record.time.assign(line.substr(0, 10)).append(" ").append(line.substr(head->timeEnd - 8, 8));
  record.source = source;
  record.message = {};
  record.said = {};
  const std::string_view separator = kEventFieldSeparator;
  const size_t after = line.find(separator, line.find(source) + source.size());
  if (after != std::string_view::npos) record.message = Trim(line.substr(after + separator.size()));
  const size_t sourceEnd = static_cast<size_t>(source.data() - line.data()) + source.size();
  if (sourceEnd + separator.size() <= line.size()) {
    std::string_view said = TrimRight(line.substr(sourceEnd + separator.size()));
    if (!said.empty() && said.back() == ';') said = TrimRight(said.substr(0, said.size() - 1));
    record.said = said;
  }
  return true;
}

EventFacts ParseEventFacts(std::string_view line) {
  EventFacts facts;
  facts.moduleFile = StartsWith(Trim(line), kModuleFilePrefix);
  const std::array<size_t, kPlaces> at = LabelPlaces(line);
  facts.program = ValueAfter(line, at[kProgram], kProgram);
  facts.module = ValueAfter(line, at[kModule], kModule);
  facts.exception = ValueAfter(line, at[kException], kException);
  facts.offset = ValueAfter(line, at[kOffset], kOffset);
  facts.dotNetException = ValueAfter(line, at[kDotNetException], kDotNetException);
  facts.applicationPath = ValueAfter(line, at[kApplicationPath], kApplicationPath);
  facts.modulePath = ValueAfter(line, at[kModulePath], kModulePath);
  if (const auto rest = After(line, at[kDotNetProgram], kDotNetProgram))
    facts.dotNetProgram = rest->substr(0, rest->find_first_of(" \t;,"));
  if (const auto rest = After(line, at[kHangProgram], kHangProgram)) {
    const size_t end = rest->find(kHangProgramEnd);
    if (end != std::string_view::npos) facts.hangProgram = rest->substr(0, end);
  }
  if (auto code = ValueAfter(line, at[kBugcheck], kBugcheck)) {
    std::string_view value = code->substr(0, code->find_first_of(" .;("));
    if (StartsWith(value, "0x") || StartsWith(value, "0X")) value.remove_prefix(2);
    facts.bugcheck = value;
  }
  return facts;
}

}  // namespace triage
