// The modules a test gives its machine. The loader finds a module by its full
// path or by its file name, without regard to case.
#pragma once

#include <string>
#include <vector>

#include "platform/modules.h"

namespace fake {

class FakeModules : public platform::Modules {
 public:
  struct Module {
    std::string path;
    bool loadable = true;   // LoadLibraryA accepts it
    bool inProcess = false; // loaded before anyone asks
    int loads = 0;          // loaded by the program and not yet freed
  };

  void Add(const std::string& path, bool loadable = true, bool inProcess = false);

  std::unique_ptr<platform::LoadedLibrary> Load(const std::string& name) override;
  std::string LoadedModulePath(const std::string& name) override;
  std::string SystemDirectory() override { return systemDirectory; }

  std::string systemDirectory = "C:\\Windows\\system32";
  // Every name passed to LoadLibraryA, in call order.
  std::vector<std::string> loadRequests;
  // Libraries loaded and not yet freed: each load must be freed again.
  int openLibraries = 0;

 private:
  Module* Find(const std::string& name);
  std::vector<Module> modules_;
};

FakeModules& Modules();

}  // namespace fake
