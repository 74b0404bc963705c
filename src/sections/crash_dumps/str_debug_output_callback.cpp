#include "sections/crash_dumps/str_debug_output_callback.h"

namespace sections::crash_dumps {

void StrDebugOutputCallback::Output(uint32_t, const std::string& text) {
  try {
    std::string converted;
    converted.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
      if (c == '\n') converted += '\r';
      converted += c;
    }
    text_ += converted;
  } catch (...) {
    // Running out of memory here must not reach the engine.
  }
}

}  // namespace sections::crash_dumps
