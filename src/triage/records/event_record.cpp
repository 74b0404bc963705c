#include "triage/records/event_record.h"

#include <algorithm>

#include "triage/layout/event_line.h"
#include "triage/layout/report_texts.h"
#include "triage/layout/text_match.h"
#include "triage/layout/windows_event_texts.h"

namespace triage {
namespace {

// The value after `label` in `text`, up to a comma, " ; " or the end.
std::optional<std::string_view> ValueAfter(std::string_view text, std::string_view label) {
  const size_t at = text.find(label);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view value = text.substr(at + label.size());
  value = value.substr(0, std::min(value.find(", "), value.find(" ; ")));
  return Trim(value);
}

std::optional<std::string_view> After(std::string_view text, std::string_view label) {
  const size_t at = text.find(label);
  if (at == std::string_view::npos) return std::nullopt;
  return text.substr(at + label.size());
}

}  // namespace

std::optional<EventRecord> ParseEventLine(std::string_view line) {
  const auto source = EventSource(line);
  if (!source) return std::nullopt;
  EventRecord record;
  // The key sorts in time order; shown as the report writes it.
  record.time = TimeKey(line).value_or("");
  if (record.time.size() > 10) record.time.insert(10, " ");
  record.source = *source;
  const std::string_view separator = kEventFieldSeparator;
  const size_t after = line.find(separator, line.find(*source) + source->size());
  if (after != std::string_view::npos) record.message = Trim(line.substr(after + separator.size()));
  const size_t sourceEnd = static_cast<size_t>(source->data() - line.data()) + source->size();
  if (sourceEnd + separator.size() <= line.size()) {
    std::string_view said = TrimRight(line.substr(sourceEnd + separator.size()));
    if (!said.empty() && said.back() == ';') said = TrimRight(said.substr(0, said.size() - 1));
    record.said = said;
  }
  return record;
}

EventFacts ParseEventFacts(std::string_view line) {
  EventFacts facts;
  facts.moduleFile = StartsWith(Trim(line), kModuleFilePrefix);
  facts.program = ValueAfter(line, kFaultingApplicationName);
  facts.module = ValueAfter(line, kFaultingModuleName);
  facts.exception = ValueAfter(line, kExceptionCode);
  facts.offset = ValueAfter(line, kFaultOffset);
  facts.dotNetException = ValueAfter(line, kDotNetExceptionInfo);
  facts.applicationPath = ValueAfter(line, kFaultingApplicationPath);
  facts.modulePath = ValueAfter(line, kFaultingModulePath);
  if (const auto rest = After(line, kDotNetApplication))
    facts.dotNetProgram = rest->substr(0, rest->find_first_of(" \t;,"));
  if (const auto rest = After(line, kHangProgramPrefix)) {
    const size_t end = rest->find(kHangProgramEnd);
    if (end != std::string_view::npos) facts.hangProgram = rest->substr(0, end);
  }
  if (auto code = ValueAfter(line, kBugcheckCodePrefix)) {
    std::string_view value = code->substr(0, code->find_first_of(" .;("));
    if (StartsWith(value, "0x") || StartsWith(value, "0X")) value.remove_prefix(2);
    facts.bugcheck = value;
  }
  return facts;
}

}  // namespace triage
