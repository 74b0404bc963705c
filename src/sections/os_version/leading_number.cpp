#include "sections/os_version/leading_number.h"

namespace sections::os_version {
namespace {
constexpr uint32_t kLargest = 0x7FFFFFFF;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

uint32_t LeadingNumber(const std::string& text) {
  uint32_t number = 0;
  for (char c : text) {
    if (!IsDigit(c)) break;
    const uint32_t digit = static_cast<uint32_t>(c - '0');
    number = number > (kLargest - digit) / 10 ? kLargest : number * 10 + digit;
  }
  return number;
}

uint32_t NumberAtFirstDigit(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (IsDigit(text[i])) return LeadingNumber(text.substr(i));
  return 0;
}

}  // namespace sections::os_version
