#include "platform/fake/fake_environment.h"

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { Environment() = FakeEnvironment(); });
}  // namespace

platform::Result<std::string> FakeEnvironment::ExpandStrings(const std::string& text) {
  if (CallFails("environment.ExpandStrings"))
    return platform::Result<std::string>::Fail(platform::kErrorNotEnoughMemory);
  platform::Result<std::string> expanded = Expand(text);
  if (expanded && expanded->size() + 1 > platform::kMostExpandedNarrowCharacters) {
    return platform::Result<std::string>::Fail(platform::kErrorInsufficientBuffer);
  }
  return expanded;
}

platform::Result<std::string> FakeEnvironment::Expand(const std::string& text) const {
  if (fails) return platform::Result<std::string>::Fail(platform::kErrorNotEnoughMemory);
  std::string result;
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('%', at);
    const size_t close = open == std::string::npos ? open : text.find('%', open + 1);
    if (close == std::string::npos) {
      result += text.substr(at);
      break;
    }
    result += text.substr(at, open - at);
    const auto variable = variables.find(LowerCase(text.substr(open + 1, close - open - 1)));
    if (variable == variables.end()) {
      result += text.substr(open, close - open);  // the closing % may open the next name
      at = close;
    } else {
      result += variable->second;
      at = close + 1;
    }
  }
  return platform::Result<std::string>::Ok(result);
}

platform::Result<std::u16string> FakeEnvironment::ExpandForUser(const std::u16string& text) {
  if (CallFails("environment.ExpandForUser"))
    return platform::Result<std::u16string>::Fail(platform::kErrorAccessDenied);
  const platform::Result<std::string> expanded = Expand(Utf8(text));
  if (!expanded) return platform::Result<std::u16string>::Fail(expanded.error());
  std::u16string wide = FromUtf8(*expanded);
  if (wide.size() + 1 > platform::kMostExpandedCharacters) {
    return platform::Result<std::u16string>::Fail(platform::kErrorInsufficientBuffer);
  }
  return platform::Result<std::u16string>::Ok(std::move(wide));
}

FakeEnvironment& Environment() {
  static FakeEnvironment environment;
  return environment;
}

}  // namespace fake

platform::Environment& platform::GetEnvironment() { return fake::Environment(); }
