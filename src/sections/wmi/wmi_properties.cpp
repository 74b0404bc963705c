#include "sections/wmi/wmi_properties.h"

#include <utility>

#include "common/report_text.h"
#include "platform/code_page.h"
#include "sections/wmi/low_bits.h"

namespace sections::wmi {

using common::IntToText;

namespace {

using platform::WmiKind;
using platform::WmiValue;

bool ReadProperty(const platform::WmiInstance* instance, const std::string& name,
                  WmiValue& value) {
  if (!instance || name.empty()) return false;
  platform::ComResult<WmiValue> read = instance->Get(name);
  if (!read) return false;
  value = std::move(read).value();
  return true;
}

bool Narrow(const std::u16string& text, std::string& narrow) {
  platform::Result<std::string> converted = platform::GetCodePage().FromUtf16(text);
  if (!converted) return false;
  narrow = std::move(converted).value();
  return true;
}

std::string JoinedTexts(const std::vector<std::u16string>& elements) {
  std::string joined;
  for (const std::u16string& element : elements) {
    std::string narrow;
    if (!Narrow(element, narrow)) continue;
    if (!joined.empty()) joined += " ; ";
    joined += narrow;
  }
  return joined;
}

std::string BytesText(const std::vector<uint8_t>& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (uint8_t byte : bytes) text += byte == 0 ? ' ' : static_cast<char>(byte);
  return text;
}

std::string ValueText(const WmiValue& value) {
  const auto bits = static_cast<uint64_t>(value.integer);
  switch (value.kind) {
    case WmiKind::kText: {
      std::string narrow;
      return Narrow(value.text, narrow) ? narrow : std::string();
    }
    case WmiKind::kInt16:
      return IntToText(LowSigned16(bits));
    case WmiKind::kUInt8:
      return IntToText(static_cast<int>(bits & 0xFF));
    case WmiKind::kInt32:
    case WmiKind::kInt64:
    case WmiKind::kUInt:
      return IntToText(LowSigned32(bits));
    case WmiKind::kTextArray:
      return JoinedTexts(value.texts);
    case WmiKind::kByteArray:
      return BytesText(value.bytes);
    default:
      return std::string();
  }
}

double ValueNumber(const WmiValue& value) {
  const auto bits = static_cast<uint64_t>(value.integer);
  switch (value.kind) {
    case WmiKind::kInt16:
      return LowSigned16(bits);
    case WmiKind::kUInt8:
      return static_cast<double>(bits & 0xFF);
    case WmiKind::kInt32:
    case WmiKind::kInt64:
      return LowSigned32(bits);
    case WmiKind::kUInt:
      return static_cast<double>(bits & 0xFFFFFFFFu);
    case WmiKind::kReal32:
    case WmiKind::kReal64:
      return value.real;
    default:
      return 0.0;
  }
}

}  // namespace

std::string GetPropertyText(const platform::WmiInstance* instance, const std::string& name) {
  try {
    WmiValue value;
    return ReadProperty(instance, name, value) ? ValueText(value) : std::string();
  } catch (...) {
    return std::string();
  }
}

double GetPropertyNumber(const platform::WmiInstance* instance, const std::string& name) {
  try {
    WmiValue value;
    return ReadProperty(instance, name, value) ? ValueNumber(value) : 0.0;
  } catch (...) {
    return 0.0;
  }
}

bool GetPropertyFlag(const platform::WmiInstance* instance, const std::string& name) {
  try {
    WmiValue value;
    return ReadProperty(instance, name, value) && value.kind == WmiKind::kBoolean &&
           LowSigned16(static_cast<uint64_t>(value.integer)) == -1;
  } catch (...) {
    return false;
  }
}

}  // namespace sections::wmi
