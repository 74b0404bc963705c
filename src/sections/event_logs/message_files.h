// The message files an event source registered, loaded as data only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/libraries.h"
#include "platform/registry.h"
#include "sections/event_logs/message_table.h"

namespace sections::event_logs {

// The text of a registry value of the source's key, read into a buffer of
// `capacity` bytes: up to its first NUL; empty when missing or longer.
std::string ReadSourceValue(const platform::RegistryKey& key, const std::string& name,
                            uint32_t capacity);

// The pieces of a list of module paths separated by ";", empty ones left out.
template <typename Text>
std::vector<Text> SplitModuleList(const Text& list) {
  std::vector<Text> pieces;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t end = list.find(';', start);
    const Text piece = list.substr(start, end == Text::npos ? Text::npos : end - start);
    if (!piece.empty()) pieces.push_back(piece);
    if (end == Text::npos) break;
    start = end + 1;
  }
  return pieces;
}

// One message module: loaded as data (a bare file name is first located
// where the loader would look), its message table read out, and released.
class MessageModule {
 public:
  // `path` with its environment variables expanded; nothing when the module
  // cannot be found or loaded, or has no message table.
  static std::optional<MessageModule> Load(const std::string& path);
  // `path`, expanded already, in UTF-16: a full path is loaded as it is,
  // whatever its characters; a bare name is located as for Load, which
  // needs it to be written in the ANSI code page.
  static std::optional<MessageModule> LoadWide(const std::u16string& path);

  std::optional<MessageText> Find(uint32_t id) const;

 private:
  static std::optional<MessageModule> FromLibrary(
      platform::Result<std::unique_ptr<platform::Library>> library);
  std::vector<uint8_t> table_;
};

}  // namespace sections::event_logs
