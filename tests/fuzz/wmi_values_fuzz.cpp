// Property values of every kind, well-formed or not, as the WMI property
// readers turn them into report text, numbers and flags, and as the values
// are trimmed before they are printed. The input: the kind's code (two
// bytes), a flags byte, the integer (eight bytes), the real (eight bytes),
// then the payload that is the value's text, its text elements and its bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/fake/fake_code_page.h"
#include "platform/fake/fake_reset.h"
#include "platform/wmi.h"
#include "sections/wmi/trim_value.h"
#include "sections/wmi/wmi_properties.h"

namespace {

using platform::WmiKind;
using platform::WmiValue;

constexpr size_t kHead = 2 + 1 + 8 + 8;

class FuzzInstance : public platform::WmiInstance {
 public:
  FuzzInstance(WmiValue value, bool fails) : value_(std::move(value)), fails_(fails) {}
  platform::ComResult<WmiValue> Get(const std::string&) const override {
    if (fails_) return platform::ComResult<WmiValue>::Fail(platform::kEFail);
    return platform::ComResult<WmiValue>::Ok(value_);
  }

 private:
  WmiValue value_;
  bool fails_;
};

uint64_t Little(const uint8_t* bytes, size_t count) {
  uint64_t value = 0;
  for (size_t i = 0; i < count; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  return value;
}

WmiValue Decode(const uint8_t* data, size_t size) {
  WmiValue value;
  value.kind = static_cast<WmiKind>(Little(data, 2));
  value.integer = static_cast<int64_t>(Little(data + 3, 8));
  std::memcpy(&value.real, data + 11, sizeof value.real);
  const uint8_t* payload = data + kHead;
  const size_t length = size - kHead;
  value.bytes.assign(payload, payload + length);
  value.texts.emplace_back();
  for (size_t at = 0; at + 1 < length; at += 2) {
    const auto c = static_cast<char16_t>(payload[at] | payload[at + 1] << 8);
    value.text += c;
    if (c == 0)
      value.texts.emplace_back();
    else
      value.texts.back() += c;
  }
  return value;
}

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void CheckTrimmed(const std::string& text, bool doubleByte) {
  const std::string trimmed = sections::wmi::TrimValue(text);
  Check(text.find(trimmed) != std::string::npos, "trimmed text lies inside the value");
  if (trimmed.empty()) return;
  Check(!IsWhiteSpace(trimmed.front()), "no white space in front");
  if (!doubleByte) Check(!IsWhiteSpace(trimmed.back()), "no white space behind");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHead) return 0;
  fake::ResetMachine();
  const uint8_t flags = data[2];
  const bool doubleByte = (flags & 2) != 0;
  if (doubleByte) {
    // A double-byte code page: its lead bytes, and a character that needs two.
    for (int lead = 0x81; lead <= 0x9F; ++lead) fake::CodePage().leadBytes.insert(lead);
    fake::CodePage().characters[u'\u3042'] = "\x82\xA0";
  }
  if (flags & 4) fake::CodePage().unconvertible.insert(u'\uFFFD');
  const WmiValue value = Decode(data, size);
  const FuzzInstance instance(value, (flags & 1) != 0);

  const std::string text = sections::wmi::GetPropertyText(&instance, "Name");
  const double number = sections::wmi::GetPropertyNumber(&instance, "Name");
  const bool flag = sections::wmi::GetPropertyFlag(&instance, "Name");
  CheckTrimmed(text, doubleByte);

  if (flags & 1) {
    Check(text.empty() && number == 0.0 && !flag, "a failed read is empty, 0 and false");
    return 0;
  }
  const auto low32 = static_cast<int32_t>(static_cast<uint32_t>(value.integer));
  const auto low16 = static_cast<int16_t>(static_cast<uint16_t>(value.integer));
  switch (value.kind) {
    case WmiKind::kInt16:
      Check(text == std::to_string(low16) && number == low16, "16-bit integer");
      break;
    case WmiKind::kUInt8:
      Check(text == std::to_string(value.integer & 0xFF) && number == (value.integer & 0xFF),
            "byte");
      break;
    case WmiKind::kInt32:
    case WmiKind::kInt64:
      Check(text == std::to_string(low32) && number == low32, "integer");
      break;
    case WmiKind::kUInt:
      Check(text == std::to_string(low32) &&
                number == static_cast<double>(static_cast<uint32_t>(value.integer)),
            "unsigned integer");
      break;
    case WmiKind::kReal32:
    case WmiKind::kReal64:
      Check(text.empty(), "a real has no text");
      Check(number == value.real || (std::isnan(number) && std::isnan(value.real)), "real");
      break;
    case WmiKind::kByteArray:
      Check(text.size() == value.bytes.size() && text.find('\0') == std::string::npos,
            "bytes, zero as a blank");
      break;
    case WmiKind::kBoolean:
      Check(flag == (low16 == -1), "boolean");
      break;
    case WmiKind::kText:
    case WmiKind::kTextArray:
      break;
    default:
      Check(text.empty() && number == 0.0, "other kinds are empty and 0");
  }
  if (value.kind != WmiKind::kBoolean) Check(!flag, "only a boolean is a flag");
  return 0;
}
