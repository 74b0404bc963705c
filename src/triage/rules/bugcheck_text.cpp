#include "triage/rules/bugcheck_text.h"

#include <cstdint>

#include "config/bugcheck_names.h"

namespace triage {

std::string BugcheckText(std::string_view code) {
  std::string text = "0x" + std::string(code);
  if (code.empty() || code.size() > 8) return text;
  uint32_t number = 0;
  for (const char c : code) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return text;
    number = number * 16 + static_cast<uint32_t>(digit);
  }
  for (const config::BugcheckName& name : config::kBugcheckNames)
    if (name.code == number) return text + " " + name.name;
  return text;
}

}  // namespace triage
