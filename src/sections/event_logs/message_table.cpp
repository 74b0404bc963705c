#include "sections/event_logs/message_table.h"

#include "platform/code_page.h"

namespace sections::event_logs {
namespace {

constexpr size_t kBlockSize = 12;
constexpr size_t kEntryHeaderSize = 4;
constexpr uint16_t kUnicodeFlag = 1;

std::optional<MessageText> EntryText(common::ByteView entry) {
  const uint16_t flags = *entry.ReadAt<uint16_t>(2);
  MessageText text;
  text.unicode = (flags & kUnicodeFlag) != 0;
  if (text.unicode) {
    text.wide = *entry.WideTextAt(kEntryHeaderSize);
  } else {
    text.ansi = *entry.TextAt(kEntryHeaderSize);
  }
  return text;
}

}  // namespace

std::optional<MessageText> FindMessage(common::ByteView table, uint32_t id) {
  const std::optional<uint32_t> blocks = table.ReadAt<uint32_t>(0);
  if (!blocks) return std::nullopt;
  for (uint32_t b = 0; b < *blocks; ++b) {
    const std::optional<common::ByteView> block = table.Sub(4 + size_t{b} * kBlockSize, kBlockSize);
    if (!block) return std::nullopt;
    const uint32_t low = *block->ReadAt<uint32_t>(0);
    const uint32_t high = *block->ReadAt<uint32_t>(4);
    if (id < low || id > high) continue;
    size_t at = *block->ReadAt<uint32_t>(8);
    // Entries follow one another by their lengths, from the block's lowest number.
    for (uint32_t number = low;; ++number) {
      const std::optional<uint16_t> length = table.ReadAt<uint16_t>(at);
      if (!length || *length < kEntryHeaderSize) return std::nullopt;
      const std::optional<common::ByteView> entry = table.Sub(at, *length);
      if (!entry) return std::nullopt;
      if (number == id) return EntryText(*entry);
      at += *length;
    }
  }
  return std::nullopt;
}

std::optional<std::string> NarrowMessage(const MessageText& message) {
  if (!message.unicode) return message.ansi;
  std::string narrow;
  if (!platform::GetCodePage().FromUtf16(message.wide, narrow)) return std::nullopt;
  return narrow;
}

std::optional<std::u16string> WideMessage(const MessageText& message) {
  if (message.unicode) return message.wide;
  std::u16string wide;
  if (!platform::GetCodePage().ToUtf16(message.ansi, wide)) return std::nullopt;
  return wide;
}

}  // namespace sections::event_logs
