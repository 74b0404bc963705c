// Collects the debugger engine's output as report text: every line feed
// becomes CR LF.
#pragma once

#include <cstdint>
#include <string>

#include "platform/debugger_engine.h"

namespace sections::crash_dumps {

class StrDebugOutputCallback : public platform::DebugOutputSink {
 public:
  // The mask is ignored; nothing escapes.
  void Output(uint32_t mask, const std::string& text) override;

  void Clear() { text_.clear(); }
  // Report text of the analysis's own, appended unchanged.
  void Append(const std::string& text) { text_ += text; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace sections::crash_dumps
