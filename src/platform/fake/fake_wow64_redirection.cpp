#include "platform/fake/fake_wow64_redirection.h"

#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { Wow64Redirection() = FakeWow64Redirection(); });

class FakeRedirectionOff : public platform::RedirectionOff {
 public:
  explicit FakeRedirectionOff(FakeWow64Redirection& redirection)
      : redirection_(redirection), wasOff_(redirection.off) {
    ++redirection_.disables;
    redirection_.off = true;
  }
  ~FakeRedirectionOff() override {
    ++redirection_.reverts;
    redirection_.off = wasOff_;
  }

 private:
  FakeWow64Redirection& redirection_;
  bool wasOff_;
};

}  // namespace

platform::Result<std::unique_ptr<platform::RedirectionOff>> FakeWow64Redirection::TurnOff() {
  using Off = platform::Result<std::unique_ptr<platform::RedirectionOff>>;
  if (CallFails("wow64_redirection.TurnOff")) return Off::Fail(platform::kErrorProcNotFound);
  if (!available) return Off::Fail(platform::kErrorProcNotFound);
  return Off::Ok(std::make_unique<FakeRedirectionOff>(*this));
}

FakeWow64Redirection& Wow64Redirection() {
  static FakeWow64Redirection redirection;
  return redirection;
}

}  // namespace fake

platform::Wow64Redirection& platform::GetWow64Redirection() { return fake::Wow64Redirection(); }
