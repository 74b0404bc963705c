#include "platform/fake/fake_modules.h"

#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"
#include "platform/folder_search.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Names(const std::string& path, const std::string& name) {
  const bool byPath = name.find_first_of("\\/") != std::string::npos;
  return NormalPath(byPath ? path : FileName(path)) == NormalPath(name);
}

// GetModuleFileNameA truncates a path that does not fit its buffer.
platform::Result<std::string> FittingPath(const std::string& path) {
  if (path.size() >= platform::kMaxPath) {
    return platform::Result<std::string>::Fail(platform::kErrorInsufficientBuffer);
  }
  return platform::Result<std::string>::Ok(path);
}

const ResetRegistration kReset([] { Modules() = FakeModules(); });

}  // namespace

void FakeModules::AddInProcess(const std::string& path) { inProcess_.push_back(path); }

platform::Result<std::string> FakeModules::LoadedModulePath(const std::string& name) {
  if (CallFails("modules.LoadedModulePath")) {
    return platform::Result<std::string>::Fail(platform::kErrorModNotFound);
  }
  for (const std::string& path : inProcess_) {
    if (Names(path, name)) return FittingPath(path);
  }
  for (const std::string& path : Libraries().ModulesInProcess()) {
    if (Names(path, name)) return FittingPath(path);
  }
  return platform::Result<std::string>::Fail(platform::kErrorModNotFound);
}

FakeModules& Modules() {
  static FakeModules modules;
  return modules;
}

}  // namespace fake

platform::Modules& platform::GetModules() { return fake::Modules(); }
