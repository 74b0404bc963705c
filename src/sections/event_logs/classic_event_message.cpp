#include "sections/event_logs/classic_event_message.h"

#include <memory>
#include <optional>
#include <vector>

#include "platform/registry.h"
#include "sections/event_logs/message_files.h"
#include "sections/event_logs/message_format.h"

namespace sections::event_logs {
namespace {

constexpr size_t kInsertionSlots = 21;
constexpr size_t kUsedStrings = 20;
constexpr uint32_t kValueCapacity = 256;
constexpr const char* kSourceLogs[] = {"Security", "System", "Application"};

std::string JoinedStrings(const NarrowEventRecord& record) {
  if (record.strings.empty()) return std::string();
  std::string joined = record.strings[0];
  if (record.numStrings != 1) joined += ' ';
  for (size_t i = 1; i < record.strings.size(); ++i) joined += record.strings[i];
  return joined;
}

// The source's key under the first log that has one, whatever log the
// record came from.
std::unique_ptr<platform::RegistryKey> SourceKey(const std::string& source) {
  if (source.empty()) return nullptr;
  for (const char* log : kSourceLogs) {
    platform::Result<std::unique_ptr<platform::RegistryKey>> key = platform::GetRegistry().OpenKey(
        platform::RegistryRoot::kLocalMachine,
        std::string("System\\CurrentControlSet\\Services\\EventLog\\") + log + "\\" + source);
    if (key) return std::move(*key);
  }
  return nullptr;
}

}  // namespace

std::string ComposeEventMessage(const NarrowEventRecord& record, const std::string& driverModule) {
  const std::string joined = JoinedStrings(record);
  const std::unique_ptr<platform::RegistryKey> key = SourceKey(record.source);
  if (!key) return joined;

  std::vector<std::string> modules =
      SplitModuleList(ReadSourceValue(*key, "EventMessageFile", kValueCapacity));
  for (std::string& module :
       SplitModuleList(ReadSourceValue(*key, "ParameterMessageFile", kValueCapacity))) {
    modules.push_back(std::move(module));
  }
  if (modules.empty() && !driverModule.empty()) modules.push_back(driverModule);

  // 21 slots: the first 20 strings, every other slot empty.
  std::vector<std::string> slots(kInsertionSlots);
  for (size_t i = 0; i < record.strings.size() && i < kUsedStrings; ++i) {
    slots[i] = record.strings[i];
  }
  const InsertLookup<std::string> lookup = StringsLookup(slots);
  for (size_t i = 0; i < modules.size(); ++i) {
    const std::optional<MessageModule> module = MessageModule::Load(modules[i]);
    if (!module) continue;
    const std::optional<MessageText> text = module->Find(record.eventId);
    if (!text) continue;
    const std::optional<std::string> narrow = NarrowMessage(*text);
    if (!narrow) continue;
    const std::string message = FormatInserts(*narrow, lookup);
    return i == 0 ? message : joined + message;
  }
  return joined;
}

}  // namespace sections::event_logs
