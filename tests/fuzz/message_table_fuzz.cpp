// A message-table resource of any bytes: its blocks of message numbers and
// the entries they point to, read for one message number (the input's first
// four bytes; the rest is the table). The same table is then the event and
// parameter message file of a source, and a narrow record of that source is
// composed with it, and a wide one of the Setup log.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/byte_view.h"
#include "fuzz_check.h"
#include "machines/event_fixtures.h"
#include "platform/fake/fake_event_logs.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_reset.h"
#include "sections/event_logs/classic_event_message.h"
#include "sections/event_logs/message_table.h"
#include "sections/event_logs/setup_event_log.h"

namespace {

using namespace sections::event_logs;

constexpr char kModule[] = "C:\\Windows\\system32\\fuzzmsg.dll";
constexpr char kSourceKey[] = "System\\CurrentControlSet\\Services\\EventLog\\System\\FuzzSource";
constexpr char kSetupSourceKey[] = "SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Setup\\FuzzSource";

void CheckFound(common::ByteView table, uint32_t id) {
  const std::optional<MessageText> message = FindMessage(table, id);
  if (!message) return;
  Check(message->ansi.size() < table.size() && message->wide.size() * 2 < table.size(),
        "a message lies inside its table");
  Check(message->unicode ? message->ansi.empty() : message->wide.empty(), "one kind of text");
  Check(message->ansi.find('\0') == std::string::npos, "ANSI message without NUL");
  Check(message->wide.find(u'\0') == std::u16string::npos, "Unicode message without NUL");
  const std::optional<std::u16string> wide = WideMessage(*message);
  if (message->unicode) Check(wide == message->wide, "WideMessage of a Unicode message");
  if (wide) Check(wide->find(u'\0') == std::u16string::npos, "wide message without NUL");
  const std::optional<std::string> narrow = NarrowMessage(*message);
  if (narrow) Check(narrow->find('\0') == std::string::npos, "narrow message without NUL");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  uint32_t id = 0;
  std::memcpy(&id, data, 4);
  const size_t tableSize = size - 4;
  auto exact = std::make_unique<uint8_t[]>(tableSize ? tableSize : 1);
  if (tableSize) std::memcpy(exact.get(), data + 4, tableSize);
  const common::ByteView table(exact.get(), tableSize);
  CheckFound(table, id);
  CheckFound(table, id + 1);

  fake::ResetMachine();
  fake::Registry().SetString(platform::RegistryRoot::kLocalMachine, kSourceKey,
                             "EventMessageFile", kModule);
  fake::Libraries().Add(kModule).resources[{platform::kResourceMessageTable, 1}] =
      std::vector<uint8_t>(data + 4, data + size);
  fake::FileStore().AddFile(kModule, "MZ");
  NarrowEventRecord record;
  record.eventId = id;
  record.numStrings = 3;
  record.source = "FuzzSource";
  record.strings = {"first", "%2", "third"};
  const std::string message = ComposeEventMessage(record, std::string());
  Check(message.find('\0') == std::string::npos, "composed message without NUL");

  for (const char* value : {"EventMessageFile", "ParameterMessageFile"})
    fake::Registry().SetString(platform::RegistryRoot::kLocalMachine, kSetupSourceKey, value, kModule);
  event_fixtures::Record setup;
  setup.eventId = id;
  setup.source = "FuzzSource";
  setup.strings = {"first", "%%2", "%3"};
  fake::EventLogs().LogNamed("Setup").wideRecords.push_back(event_fixtures::Build(setup, true));
  const std::string setupText = sections::event_logs::GetSetupEventLogText();
  Check(setupText.find('\0') == std::string::npos, "Setup lines without NUL");
  Check(fake::Libraries().openLibraries == 0, "every message module released");
  Check(fake::Registry().openKeys == 0, "every key closed");
  return 0;
}
