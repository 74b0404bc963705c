#include "triage/records/event_record.h"

#include "triage/layout/event_line.h"
#include "triage/layout/report_texts.h"
#include "triage/layout/text_match.h"

namespace triage {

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
  return record;
}

}  // namespace triage
