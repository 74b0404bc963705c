#include "platform/fake/fake_system_check.h"

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { SystemCheck() = FakeSystemCheck(); });

class FakeLibrary : public platform::SystemCheckLibrary {
 public:
  FakeLibrary(FakeSystemCheck& check, const std::map<std::string, int32_t>& exports)
      : check_(check), exports_(exports) {
    ++check_.loadedLibraries;
  }
  ~FakeLibrary() override { --check_.loadedLibraries; }

  std::optional<int32_t> Call(const std::string& entry) override {
    const auto found = exports_.find(entry);
    if (found == exports_.end()) return std::nullopt;
    ++check_.calls;
    return found->second;
  }

 private:
  FakeSystemCheck& check_;
  const std::map<std::string, int32_t> exports_;
};

}  // namespace

std::unique_ptr<platform::SystemCheckLibrary> FakeSystemCheck::Load(const std::string& fileName) {
  const auto found = libraries.find(fileName);
  if (found == libraries.end()) return nullptr;
  return std::make_unique<FakeLibrary>(*this, found->second);
}

FakeSystemCheck& SystemCheck() {
  static FakeSystemCheck check;
  return check;
}

}  // namespace fake

platform::SystemCheck& platform::GetSystemCheck() { return fake::SystemCheck(); }
