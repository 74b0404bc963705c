#include "platform/fake/fake_environment.h"

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { Environment() = FakeEnvironment(); });
}  // namespace

platform::Result<std::string> FakeEnvironment::ExpandStrings(const std::string& text) {
  if (fails) return platform::Result<std::string>::Fail(8);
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

FakeEnvironment& Environment() {
  static FakeEnvironment environment;
  return environment;
}

}  // namespace fake

platform::Environment& platform::GetEnvironment() { return fake::Environment(); }
