// The message files an event source registered, loaded as data only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "sections/event_logs/message_table.h"

namespace sections::event_logs {

// The text of a registry value of the source's key, read into a buffer of
// `capacity` bytes (grown to the value's size when `grow`): up to its first
// NUL; empty when missing or, without `grow`, longer.
std::string ReadSourceValue(const platform::RegistryKey& key, const std::string& name,
                            uint32_t capacity, bool grow);

// The pieces of a list of module paths separated by ";", empty ones left out.
std::vector<std::string> SplitModuleList(const std::string& list);

// One message module: loaded as data (a bare file name is first located
// where the loader would look), its message table read out, and released.
class MessageModule {
 public:
  // `path` with its environment variables expanded; nothing when the module
  // cannot be found or loaded, or has no message table.
  static std::optional<MessageModule> Load(const std::string& path);

  std::optional<MessageText> Find(uint32_t id) const;

 private:
  std::vector<uint8_t> table_;
};

}  // namespace sections::event_logs
