// Loadable modules: LoadLibraryA, GetModuleHandleA, GetModuleFileNameA,
// FreeLibrary, GetSystemDirectoryA.
#pragma once

#include <memory>
#include <string>

namespace platform {

// A library this program loaded; the owner frees it on destruction.
class LoadedLibrary {
 public:
  virtual ~LoadedLibrary() = default;
  LoadedLibrary() = default;
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  // GetModuleFileNameA into 260 characters; empty when the path does not fit.
  virtual std::string Path() const = 0;
};

class Modules {
 public:
  virtual ~Modules() = default;
  // LoadLibraryA(name), a file name or a full path, in the loader's search
  // order; null when the loader refuses it.
  virtual std::unique_ptr<LoadedLibrary> Load(const std::string& name) = 0;
  // GetModuleHandleA(name), then GetModuleFileNameA into 260 characters: the
  // path of a module that is in the process already; empty when it is not or
  // its path does not fit.
  virtual std::string LoadedModulePath(const std::string& name) = 0;
  // GetSystemDirectoryA; empty when it fails.
  virtual std::string SystemDirectory() = 0;
};

Modules& GetModules();

}  // namespace platform
