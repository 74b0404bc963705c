// The libraries a test gives its machine, by full path (compared without
// regard to case). A library is found only where a load names its folder.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/fake/fault_point.h"
#include "platform/libraries.h"
#include "platform/win32_errors.h"

namespace fake {

class FakeLibraries : public platform::Libraries {
 public:
  struct Library {
    std::string path;
    bool loadable = true;      // loadable as a program
    bool dataLoadable = true;  // loadable as data
    // Exports: test functions that stand in for the library's entries.
    std::map<std::string, void (*)()> entries;
    std::map<std::pair<uint16_t, uint16_t>, std::vector<uint8_t>> resources;  // by type, id
    int loads = 0;        // loaded and not yet freed
    int moduleLoads = 0;  // of those, loaded as a program: a module of the process
  };
  enum class Way { kSystemFolder, kProgramFolder, kFullPath, kAsData };
  struct Request {
    Way way;
    std::string name;
  };

  // The library, added if need be.
  Library& Add(const std::string& path);
  template <typename Function>
  void SetEntry(const std::string& path, const std::string& name, Function* function) {
    Add(path).entries[name] = reinterpret_cast<void (*)()>(function);
  }

  platform::Result<std::unique_ptr<platform::Library>> LoadFromSystemFolder(
      const std::string& fileName) override;
  platform::Result<std::unique_ptr<platform::Library>> LoadFromProgramFolder(
      const std::string& fileName) override;
  platform::Result<std::unique_ptr<platform::Library>> LoadFullPath(
      const std::string& path) override;
  platform::Result<std::unique_ptr<platform::Library>> LoadAsData(const std::string& path) override;
  // Found by the path's UTF-8; requested as kAsData with that name.
  platform::Result<std::unique_ptr<platform::Library>> LoadWidePathAsData(
      const std::u16string& path) override;
  platform::Result<std::string> SystemFolder() override {
    if (CallFails("libraries.SystemFolder")) {
      return platform::Result<std::string>::Fail(platform::kErrorNotEnoughMemory);
    }
    return platform::Result<std::string>::Ok(systemFolder);
  }

  // The paths of the libraries loaded as a program and not yet freed.
  std::vector<std::string> ModulesInProcess() const;
  // The names the loads were given, in call order.
  std::vector<std::string> RequestedNames() const;

  std::string systemFolder = "C:\\Windows\\system32";
  std::string programFolder = "C:\\Program Files\\KORAVEL\\Lumora II\\";
  // Every load, in call order.
  std::vector<Request> requests;
  // Libraries loaded and not yet freed: each load must be freed again.
  int openLibraries = 0;

 private:
  platform::Result<std::unique_ptr<platform::Library>> Open(const std::string& path, bool asData);
  std::deque<Library> libraries_;  // stays put while loads refer to it
};

FakeLibraries& Libraries();

}  // namespace fake
