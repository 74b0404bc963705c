// The bytes of one classic event-log read, walked as ReadEventLogA and as
// ReadEventLogW records: lengths, the source name, the insertion strings
// between StringOffset and DataOffset. Each narrow record's message is then
// composed as for a source without registered message files.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "common/byte_view.h"
#include "fuzz_check.h"
#include "platform/fake/fake_reset.h"
#include "sections/event_logs/classic_event_message.h"
#include "sections/event_logs/event_record.h"

namespace {

using namespace sections::event_logs;

template <typename Text>
void CheckRecord(const EventRecord<Text>& record) {
  using Char = typename Text::value_type;
  Check(record.strings.size() <= record.numStrings, "no more strings than the record states");
  Check(record.source.find(Char(0)) == Text::npos, "source without NUL");
  for (const Text& text : record.strings)
    Check(text.find(Char(0)) == Text::npos, "insertion string without NUL");
}

std::string Joined(const NarrowEventRecord& record) {
  if (record.strings.empty()) return std::string();
  std::string joined = record.strings[0];
  if (record.numStrings != 1) joined += ' ';
  for (size_t i = 1; i < record.strings.size(); ++i) joined += record.strings[i];
  return joined;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto exact = std::make_unique<uint8_t[]>(size ? size : 1);
  if (size) std::memcpy(exact.get(), data, size);
  const common::ByteView bytes(exact.get(), size);

  const auto narrow = ParseNarrowRecords(bytes);
  const auto wide = ParseWideRecords(bytes);
  Check(narrow.size() <= size / kEventRecordHeaderSize, "records inside the bytes");
  Check(narrow.size() == wide.size(), "the same records either way");
  for (const auto& record : wide) CheckRecord(record);

  fake::ResetMachine();
  for (const auto& record : narrow) {
    CheckRecord(record);
    Check(ComposeEventMessage(record, std::string()) == Joined(record),
          "without message files the message is the joined strings");
  }
  return 0;
}
