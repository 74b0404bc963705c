#include "platform/fake/fake_modules.h"

#include <algorithm>
#include <cctype>

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"

namespace fake {
namespace {

constexpr size_t kPathCapacity = 260;

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// GetModuleFileNameA truncates a path that does not fit its buffer.
std::string FittingPath(const std::string& path) {
  return path.size() < kPathCapacity ? path : std::string();
}

class FakeLoadedLibrary : public platform::LoadedLibrary {
 public:
  FakeLoadedLibrary(FakeModules::Module& module, int& openLibraries)
      : module_(module), openLibraries_(openLibraries) {
    ++module_.loads;
    ++openLibraries_;
  }
  ~FakeLoadedLibrary() override {
    --module_.loads;
    --openLibraries_;
  }
  std::string Path() const override { return FittingPath(module_.path); }

 private:
  FakeModules::Module& module_;
  int& openLibraries_;
};

const ResetRegistration kReset([] { Modules() = FakeModules(); });

}  // namespace

void FakeModules::Add(const std::string& path, bool loadable, bool inProcess) {
  Module module;
  module.path = path;
  module.loadable = loadable;
  module.inProcess = inProcess;
  modules_.push_back(module);
}

FakeModules::Module* FakeModules::Find(const std::string& name) {
  const bool byPath = name.find_first_of("\\/") != std::string::npos;
  for (Module& module : modules_) {
    const std::string candidate = byPath ? module.path : FileName(module.path);
    if (LowerCase(candidate) == LowerCase(name)) return &module;
  }
  return nullptr;
}

std::unique_ptr<platform::LoadedLibrary> FakeModules::Load(const std::string& name) {
  loadRequests.push_back(name);
  Module* module = Find(name);
  if (!module || !module->loadable) return nullptr;
  return std::make_unique<FakeLoadedLibrary>(*module, openLibraries);
}

std::string FakeModules::LoadedModulePath(const std::string& name) {
  const Module* module = Find(name);
  if (!module || (!module->inProcess && module->loads == 0)) return std::string();
  return FittingPath(module->path);
}

FakeModules& Modules() {
  static FakeModules modules;
  return modules;
}

}  // namespace fake

platform::Modules& platform::GetModules() { return fake::Modules(); }
