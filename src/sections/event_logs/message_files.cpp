#include "sections/event_logs/message_files.h"

#include <memory>
#include <utility>

#include "platform/code_page.h"
#include "platform/environment.h"
#include "sections/event_logs/module_description.h"

namespace sections::event_logs {
namespace {

// A share or device path: opening it could reach out to the network.
bool IsNetworkOrDevicePath(const std::u16string& path) {
  const auto separator = [](char16_t c) { return c == u'\\' || c == u'/'; };
  return path.size() >= 2 && separator(path[0]) && separator(path[1]);
}

// The path in the ANSI code page, only when it converts back unchanged: a
// best-fit character would name another file.
std::optional<std::string> ExactlyNarrow(const std::u16string& path) {
  platform::CodePage& codePage = platform::GetCodePage();
  platform::Result<std::string> narrow = codePage.FromUtf16(path);
  if (!narrow) return std::nullopt;
  const platform::Result<std::u16string> back = codePage.ToUtf16(*narrow);
  if (!back || *back != path) return std::nullopt;
  return std::move(narrow).value();
}

}  // namespace

std::string ReadSourceValue(const platform::RegistryKey& key, const std::string& name,
                            uint32_t capacity) {
  const platform::RegistryData data = key.QueryValue(name, capacity);
  if (!data) return std::string();
  return *common::ByteView(data->bytes).TextAt(0);
}

std::optional<MessageModule> MessageModule::Load(const std::string& path) {
  const platform::Result<std::string> expanded = platform::GetEnvironment().ExpandStrings(path);
  if (!expanded || expanded->empty()) return std::nullopt;
  const std::string file = LocateModuleFile(*expanded).path;
  if (file.empty()) return std::nullopt;
  return FromLibrary(platform::GetLibraries().LoadAsData(file));
}

std::optional<MessageModule> MessageModule::LoadWide(const std::u16string& path) {
  if (path.empty() || IsNetworkOrDevicePath(path)) return std::nullopt;
  if (platform::IsFullPath(path)) {
    return FromLibrary(platform::GetLibraries().LoadWidePathAsData(path));
  }
  const std::optional<std::string> narrow = ExactlyNarrow(path);
  if (!narrow) return std::nullopt;
  const std::string file = LocateModuleFile(*narrow).path;
  if (file.empty()) return std::nullopt;
  return FromLibrary(platform::GetLibraries().LoadAsData(file));
}

std::optional<MessageModule> MessageModule::FromLibrary(
    platform::Result<std::unique_ptr<platform::Library>> library) {
  if (!library) return std::nullopt;
  platform::Result<std::vector<uint8_t>> table =
      (*library)->ResourceBytes(platform::kResourceMessageTable, 1);
  if (!table) return std::nullopt;
  MessageModule module;
  module.table_ = std::move(*table);
  return module;
}

std::optional<MessageText> MessageModule::Find(uint32_t id) const {
  return FindMessage(common::ByteView(table_), id);
}

}  // namespace sections::event_logs
