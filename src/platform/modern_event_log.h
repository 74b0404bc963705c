// The modern event log, resolved by name from "wevtapi.dll" loaded from the
// system folder: EvtCreateRenderContext, EvtQuery, EvtNext, EvtRender,
// EvtOpenPublisherMetadata, EvtFormatMessage, EvtClose. Every handle is
// closed by its owner's destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/win32_errors.h"

namespace platform {

// EvtQuery flags.
constexpr uint32_t kEvtQueryChannelPath = 0x1;
constexpr uint32_t kEvtQueryReverseDirection = 0x200;

// One event as rendered against the system values
// "/Event/System/EventRecordID", "/Event/System/TimeCreated/@SystemTime",
// "/Event/System/Provider/@Name", "/Event/System/Computer".
struct ModernEvent {
  uint64_t timeCreated = 0;  // FILETIME, UTC
  std::u16string provider;
  // EvtFormatMessage of the event with its provider's metadata
  // (EvtOpenPublisherMetadata, locale 0): nothing when either fails.
  std::optional<std::u16string> message;
  // EvtFormatMessage of the level without publisher metadata.
  std::optional<std::u16string> level;
};

// One EvtNext and what became of each event of the batch, in order.
struct ModernEventBatch {
  std::vector<ModernEvent> events;  // those rendered
  // Rendering the event after the last of `events` failed, or closing the
  // last of `events` failed; the rest of the batch was closed unread.
  bool failed = false;
};

// One query's results.
class ModernEventQuery {
 public:
  virtual ~ModernEventQuery() = default;
  ModernEventQuery() = default;
  ModernEventQuery(const ModernEventQuery&) = delete;
  ModernEventQuery& operator=(const ModernEventQuery&) = delete;
  // EvtNext of up to `batchSize` events with an infinite wait;
  // kErrorNoMoreItems after the last.
  virtual Result<ModernEventBatch> Next(uint32_t batchSize) = 0;
};

// The seven functions of one loaded wevtapi.dll, freed on destruction.
class ModernEventApi {
 public:
  virtual ~ModernEventApi() = default;
  ModernEventApi() = default;
  ModernEventApi(const ModernEventApi&) = delete;
  ModernEventApi& operator=(const ModernEventApi&) = delete;
  // The render context of the four system values, then EvtQuery of
  // `channel` ("*", on this machine) with `flags`.
  virtual Result<std::unique_ptr<ModernEventQuery>> QueryChannel(const std::u16string& channel,
                                                                 uint32_t flags) = 0;
};

class ModernEventLogs {
 public:
  virtual ~ModernEventLogs() = default;
  // wevtapi.dll from the system folder with all seven functions; fails when
  // the library or any of them is missing.
  virtual Result<std::unique_ptr<ModernEventApi>> Load() = 0;
};

ModernEventLogs& GetModernEventLogs();

}  // namespace platform
