#include "sections/event_logs/setup_event_log.h"

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/civil_time.h"
#include "platform/code_page.h"
#include "platform/environment.h"
#include "platform/event_logs.h"
#include "platform/modern_event_log.h"
#include "platform/registry.h"
#include "platform/time_zone.h"
#include "sections/event_logs/event_file_time.h"
#include "sections/event_logs/event_record.h"
#include "sections/event_logs/message_files.h"
#include "sections/event_logs/message_format.h"

namespace sections::event_logs {
namespace {

constexpr size_t kPieceCharacters = 255;
constexpr uint32_t kBatchSize = 1024;
constexpr uint32_t kReadBufferSize = 65536;
constexpr uint32_t kMostReadBuffer = 16u << 20;
constexpr char kSetupKey[] = "SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Setup";
constexpr uint32_t kNewestFirst =
    platform::kEventLogSequentialRead | platform::kEventLogBackwardsRead;

std::u16string Widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::string Narrow(const std::u16string& text) {
  return platform::GetCodePage().FromUtf16(text).value_or(std::string());
}

std::u16string TimeText(const platform::LocalTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d.%02d %02d:%02d:%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return Widen(text);
}

// The UTC FILETIME as local time, by the zone's rule for that date.
std::u16string ModernTimeText(uint64_t fileTime) {
  const uint64_t seconds = fileTime / 10000000ull;
  const platform::LocalTime utc =
      platform::CivilFromSeconds(static_cast<int64_t>(seconds) - 11644473600ll);
  const platform::Result<platform::LocalTime> local = platform::GetTimeZone().LocalFromUtc(utc);
  return TimeText(local.value_or(utc));
}

void ReadModern(platform::ModernEventApi& api, std::string& text) {
  platform::Result<std::unique_ptr<platform::ModernEventQuery>> query = api.QueryChannel(
      u"Setup", platform::kEvtQueryChannelPath | platform::kEvtQueryReverseDirection);
  if (!query) return;
  for (;;) {
    platform::Result<platform::ModernEventBatch> batch = (*query)->Next(kBatchSize);
    if (!batch) return;
    for (const platform::ModernEvent& event : batch->events) {
      if (event.level && *event.level == u"Error") {
        text += SetupEventLine(ModernTimeText(event.timeCreated), event.provider,
                               event.message.value_or(std::u16string()));
      }
    }
    if (batch->failed) return;
  }
}

// The texts of `numbers` in the modules the source's value `valueName`
// names, each from the first module that has it.
std::map<unsigned, std::u16string> LookUpMessages(const platform::RegistryKey& source,
                                                  const std::u16string& valueName,
                                                  const std::vector<unsigned>& numbers) {
  std::map<unsigned, std::u16string> found;
  const platform::Result<std::u16string> list = source.QueryWideText(valueName);
  if (!list) return found;
  const platform::Result<std::u16string> expanded =
      platform::GetEnvironment().ExpandForUser(*list);
  if (!expanded) return found;
  for (const std::u16string& path : SplitModuleList(*expanded)) {
    const std::optional<MessageModule> module = MessageModule::LoadWide(path);
    if (!module) continue;
    bool complete = true;
    for (unsigned number : numbers) {
      if (found.count(number)) continue;
      const std::optional<MessageText> message = module->Find(number);
      const std::optional<std::u16string> wide =
          message ? WideMessage(*message) : std::optional<std::u16string>();
      if (wide) {
        found[number] = FormatIgnoringInserts(*wide);
      } else {
        complete = false;
      }
    }
    if (complete) break;
  }
  return found;
}

std::u16string JoinedByBlanks(const std::vector<std::u16string>& strings) {
  std::u16string joined;
  for (size_t i = 0; i < strings.size(); ++i) {
    if (i) joined += u' ';
    joined += strings[i];
  }
  return joined;
}

std::u16string ComposeSetupMessage(const platform::RegistryKey& setupKey,
                                   const WideEventRecord& record) {
  std::unique_ptr<platform::RegistryKey> source;
  if (!record.source.empty()) {
    platform::Result<std::unique_ptr<platform::RegistryKey>> opened =
        setupKey.OpenWideSubkey(record.source);
    if (opened) source = std::move(*opened);
  }
  if (source) {
    const std::map<unsigned, std::u16string> messages =
        LookUpMessages(*source, u"EventMessageFile", {record.eventId});
    const auto found = messages.find(record.eventId);
    if (found != messages.end()) {
      std::u16string message = found->second;
      const InsertScan inserts = ScanInserts(message);
      if (inserts.count > 0) {
        // Inserts past the record's strings render as the empty text.
        message = FormatInserts(message, StringsLookup(record.strings));
      }
      const InsertScan references = ScanInserts(message);
      if (references.count > 0) {
        const std::map<unsigned, std::u16string> parameters =
            LookUpMessages(*source, u"ParameterMessageFile", references.numbers);
        message = FormatParameterReferences<std::u16string>(
            message, [&parameters](unsigned number) -> std::optional<std::u16string> {
              const auto parameter = parameters.find(number);
              if (parameter == parameters.end()) return std::nullopt;
              return parameter->second;
            });
      }
      return message;
    }
  }
  return JoinedByBlanks(record.strings);
}

void ReadClassic(std::string& text) {
  platform::Result<std::unique_ptr<platform::EventLog>> log =
      platform::GetEventLogs().Open("Setup", platform::EventLogCharset::kWide);
  if (!log) return;
  const platform::Result<std::unique_ptr<platform::RegistryKey>> setupKey =
      platform::GetRegistry().OpenKey(platform::RegistryRoot::kLocalMachine, kSetupKey);
  if (!setupKey) return;
  uint32_t capacity = kReadBufferSize;
  for (;;) {
    const platform::Sized<std::vector<uint8_t>> read = (*log)->Read(kNewestFirst, capacity);
    if (read.error() == platform::kErrorInsufficientBuffer && read.needed() > capacity &&
        read.needed() <= kMostReadBuffer) {
      capacity = static_cast<uint32_t>(read.needed());
      continue;
    }
    if (!read) return;
    for (const WideEventRecord& record : ParseWideRecords(common::ByteView(*read))) {
      if (record.eventType != 1) continue;
      const std::optional<platform::LocalTime> time = LocalTimeOfSeconds(record.timeGenerated);
      text += SetupEventLine(TimeText(time ? *time : platform::LocalTime()), record.source,
                             ComposeSetupMessage(**setupKey, record));
    }
  }
}

}  // namespace

std::string SetupEventLine(const std::u16string& time, const std::u16string& source,
                           const std::u16string& message) {
  const auto piece = [](const std::u16string& text) {
    return Narrow(text.substr(0, kPieceCharacters));
  };
  return piece(time) + piece(u" : " + source + u" : ") + piece(message) + "\r\n";
}

std::string GetSetupEventLogText() {
  std::string text;
  platform::Result<std::unique_ptr<platform::ModernEventApi>> api =
      platform::GetModernEventLogs().Load();
  if (api) {
    ReadModern(**api, text);
  } else {
    ReadClassic(text);
  }
  return text;
}

}  // namespace sections::event_logs
