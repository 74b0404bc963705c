#include "app/clipboard_text.h"

namespace app {

std::string ClipboardBlock(const std::string& text) {
  std::string block(text.c_str());
  block.push_back('\0');
  return block;
}

}  // namespace app
