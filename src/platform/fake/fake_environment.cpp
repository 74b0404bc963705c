#include "platform/fake/fake_environment.h"

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { Environment() = FakeEnvironment(); });
}  // namespace

platform::Result<std::string> FakeEnvironment::Expand(const std::string& text) {
  if (fails) return platform::Result<std::string>::Fail(203);  // ERROR_ENVVAR_NOT_FOUND
  std::string expanded;
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('%', at);
    const size_t close = open == std::string::npos ? open : text.find('%', open + 1);
    if (close == std::string::npos) break;
    expanded += text.substr(at, open - at);
    const auto value = variables.find(LowerCase(text.substr(open + 1, close - open - 1)));
    if (value == variables.end()) {
      // An unknown name stays as written; its closing % may open the next.
      expanded += text.substr(open, close - open);
      at = close;
      continue;
    }
    expanded += value->second;
    at = close + 1;
  }
  expanded += text.substr(at);
  return platform::Result<std::string>::Ok(expanded);
}

FakeEnvironment& Environment() {
  static FakeEnvironment environment;
  return environment;
}

}  // namespace fake

platform::Environment& platform::GetEnvironment() { return fake::Environment(); }
