// Messages of a message-table resource (RT_MESSAGETABLE 1), read from its
// bytes: blocks of message numbers, each pointing to its entries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/byte_view.h"

namespace sections::event_logs {

// One message as the table stores it, with its inserts unformatted.
struct MessageText {
  bool unicode = false;
  std::string ansi;      // when not unicode: bytes in the module's code page
  std::u16string wide;   // when unicode
};

// The message numbered `id`; nothing when the table has none or its bytes do
// not check out.
std::optional<MessageText> FindMessage(common::ByteView table, uint32_t id);

// The message as narrow text (Unicode converted to the system code page);
// nothing when it cannot be converted.
std::optional<std::string> NarrowMessage(const MessageText& message);
// The message as UTF-16 (ANSI entries converted from the system code page);
// nothing when it cannot be converted.
std::optional<std::u16string> WideMessage(const MessageText& message);

}  // namespace sections::event_logs
