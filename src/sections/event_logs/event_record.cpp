#include "sections/event_logs/event_record.h"

#include <optional>

namespace sections::event_logs {
namespace {

// A NUL-terminated text at `offset` that ends before `end`; the offset after
// its NUL goes to `next`.
std::optional<std::string> TerminatedAt(common::ByteView record, size_t offset, size_t end,
                                        size_t& next, char) {
  for (size_t at = offset; at < end && record.Contains(at, 1); ++at) {
    if (record.data()[at] == 0) {
      next = at + 1;
      return std::string(reinterpret_cast<const char*>(record.data() + offset), at - offset);
    }
  }
  return std::nullopt;
}

std::optional<std::u16string> TerminatedAt(common::ByteView record, size_t offset, size_t end,
                                           size_t& next, char16_t) {
  std::u16string text;
  for (size_t at = offset; at + 2 <= end && record.Contains(at, 2); at += 2) {
    const char16_t c = static_cast<char16_t>(*record.ReadAt<uint16_t>(at));
    if (c == 0) {
      next = at + 2;
      return text;
    }
    text.push_back(c);
  }
  return std::nullopt;
}

template <typename Text>
std::vector<EventRecord<Text>> Parse(common::ByteView bytes) {
  using Char = typename Text::value_type;
  std::vector<EventRecord<Text>> records;
  size_t at = 0;
  while (bytes.Contains(at, kEventRecordHeaderSize)) {
    const uint32_t length = *bytes.ReadAt<uint32_t>(at);
    if (length < kEventRecordHeaderSize || length % 4 != 0 || !bytes.Contains(at, length)) break;
    const common::ByteView record = *bytes.Sub(at, length);
    at += length;

    EventRecord<Text> parsed;
    parsed.timeGenerated = *record.ReadAt<uint32_t>(12);
    parsed.eventId = *record.ReadAt<uint32_t>(20);
    parsed.eventType = *record.ReadAt<uint16_t>(24);
    parsed.numStrings = *record.ReadAt<uint16_t>(26);
    const uint32_t stringOffset = *record.ReadAt<uint32_t>(36);
    const uint32_t dataOffset = *record.ReadAt<uint32_t>(52);
    size_t next = 0;
    const std::optional<Text> source =
        TerminatedAt(record, kEventRecordHeaderSize, length, next, Char());
    if (source) parsed.source = *source;
    // The strings lie between StringOffset and DataOffset; a DataOffset that
    // does not follow them bounds them by the record's end instead.
    const size_t stringsEnd =
        dataOffset >= stringOffset && dataOffset <= length ? dataOffset : length;
    size_t stringAt = stringOffset;
    for (uint16_t i = 0; i < parsed.numStrings && stringAt < stringsEnd; ++i) {
      const std::optional<Text> text = TerminatedAt(record, stringAt, stringsEnd, next, Char());
      if (!text) break;
      parsed.strings.push_back(*text);
      stringAt = next;
    }
    records.push_back(std::move(parsed));
  }
  return records;
}

}  // namespace

std::vector<NarrowEventRecord> ParseNarrowRecords(common::ByteView bytes) {
  return Parse<std::string>(bytes);
}

std::vector<WideEventRecord> ParseWideRecords(common::ByteView bytes) {
  return Parse<std::u16string>(bytes);
}

}  // namespace sections::event_logs
