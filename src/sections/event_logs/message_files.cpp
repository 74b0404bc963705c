#include "sections/event_logs/message_files.h"

#include <memory>

#include "platform/environment.h"
#include "platform/libraries.h"
#include "sections/event_logs/module_description.h"

namespace sections::event_logs {
namespace {
// No list of message modules is this long; a larger value is not read.
constexpr uint32_t kLargestGrownValue = 1u << 20;
}  // namespace

std::string ReadSourceValue(const platform::RegistryKey& key, const std::string& name,
                            uint32_t capacity, bool grow) {
  platform::RegistryData data = key.QueryValue(name, capacity);
  if (grow && data.status == platform::kErrorMoreData && data.size > capacity &&
      data.size <= kLargestGrownValue) {
    data = key.QueryValue(name, data.size + 2);
  }
  if (data.status != platform::kErrorSuccess) return std::string();
  return *common::ByteView(data.bytes).TextAt(0);
}

std::vector<std::string> SplitModuleList(const std::string& list) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t end = list.find(';', start);
    const std::string piece =
        list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!piece.empty()) pieces.push_back(piece);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return pieces;
}

std::optional<MessageModule> MessageModule::Load(const std::string& path) {
  const platform::Result<std::string> expanded = platform::GetEnvironment().ExpandStrings(path);
  if (!expanded || expanded->empty()) return std::nullopt;
  const std::string file = LocateModuleFile(*expanded);
  if (file.empty()) return std::nullopt;
  platform::Result<std::unique_ptr<platform::Library>> library =
      platform::GetLibraries().LoadAsData(file);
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
