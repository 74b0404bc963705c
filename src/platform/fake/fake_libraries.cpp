#include "platform/fake/fake_libraries.h"

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"
#include "platform/folder_search.h"

namespace fake {
namespace {

using LoadResult = platform::Result<std::unique_ptr<platform::Library>>;

class FakeLibrary : public platform::Library {
 public:
  FakeLibrary(FakeLibraries::Library& library, bool asData, int& openLibraries)
      : library_(library), asData_(asData), openLibraries_(openLibraries) {
    ++library_.loads;
    if (!asData_) ++library_.moduleLoads;
    ++openLibraries_;
  }
  ~FakeLibrary() override {
    --library_.loads;
    if (!asData_) --library_.moduleLoads;
    --openLibraries_;
  }

  platform::Result<std::string> Path() const override {
    using Found = platform::Result<std::string>;
    if (CallFails("libraries.Path")) return Found::Fail(platform::kErrorModNotFound);
    if (asData_) return Found::Fail(platform::kErrorModNotFound);
    if (library_.path.size() >= platform::kMaxPath) {
      return Found::Fail(platform::kErrorInsufficientBuffer);
    }
    return Found::Ok(library_.path);
  }

  platform::Result<void (*)()> RawEntry(const std::string& name) const override {
    if (CallFails("libraries.RawEntry"))
      return platform::Result<void (*)()>::Fail(platform::kErrorProcNotFound);
    const auto entry = library_.entries.find(name);
    if (asData_ || entry == library_.entries.end()) {
      return platform::Result<void (*)()>::Fail(platform::kErrorProcNotFound);
    }
    return platform::Result<void (*)()>::Ok(entry->second);
  }

  platform::Result<std::vector<uint8_t>> ResourceBytes(uint16_t type, uint16_t id) const override {
    if (CallFails("libraries.ResourceBytes"))
      return platform::Result<std::vector<uint8_t>>::Fail(platform::kErrorResourceNameNotFound);
    const auto resource = library_.resources.find({type, id});
    if (resource == library_.resources.end()) {
      return platform::Result<std::vector<uint8_t>>::Fail(platform::kErrorResourceNameNotFound);
    }
    return platform::Result<std::vector<uint8_t>>::Ok(resource->second);
  }

 private:
  FakeLibraries::Library& library_;
  bool asData_;
  int& openLibraries_;
};

const ResetRegistration kReset([] { Libraries() = FakeLibraries(); });

}  // namespace

FakeLibraries::Library& FakeLibraries::Add(const std::string& path) {
  for (Library& library : libraries_) {
    if (NormalPath(library.path) == NormalPath(path)) return library;
  }
  libraries_.push_back(Library());
  libraries_.back().path = path;
  return libraries_.back();
}

LoadResult FakeLibraries::Open(const std::string& path, bool asData) {
  if (CallFails("libraries.Load")) return LoadResult::Fail(platform::kErrorModNotFound);
  for (Library& library : libraries_) {
    if (NormalPath(library.path) != NormalPath(path)) continue;
    if (!(asData ? library.dataLoadable : library.loadable)) break;
    return LoadResult::Ok(std::make_unique<FakeLibrary>(library, asData, openLibraries));
  }
  return LoadResult::Fail(platform::kErrorModNotFound);
}

LoadResult FakeLibraries::LoadFromSystemFolder(const std::string& fileName) {
  requests.push_back({Way::kSystemFolder, fileName});
  if (!platform::IsBareFileName(fileName) || systemFolder.empty()) {
    return LoadResult::Fail(platform::kErrorModNotFound);
  }
  return Open(systemFolder + "\\" + fileName, false);
}

LoadResult FakeLibraries::LoadFromProgramFolder(const std::string& fileName) {
  requests.push_back({Way::kProgramFolder, fileName});
  if (!platform::IsBareFileName(fileName) || programFolder.empty()) {
    return LoadResult::Fail(platform::kErrorModNotFound);
  }
  return Open(programFolder + fileName, false);
}

LoadResult FakeLibraries::LoadFullPath(const std::string& path) {
  requests.push_back({Way::kFullPath, path});
  if (!platform::IsFullPath(path)) return LoadResult::Fail(platform::kErrorModNotFound);
  return Open(path, false);
}

LoadResult FakeLibraries::LoadAsData(const std::string& path) {
  requests.push_back({Way::kAsData, path});
  if (!platform::IsFullPath(path)) return LoadResult::Fail(platform::kErrorModNotFound);
  return Open(path, true);
}

LoadResult FakeLibraries::LoadWidePathAsData(const std::u16string& path) {
  return LoadAsData(Utf8(path));
}

std::vector<std::string> FakeLibraries::ModulesInProcess() const {
  std::vector<std::string> paths;
  for (const Library& library : libraries_) {
    if (library.moduleLoads > 0) paths.push_back(library.path);
  }
  return paths;
}

std::vector<std::string> FakeLibraries::RequestedNames() const {
  std::vector<std::string> names;
  for (const Request& request : requests) names.push_back(request.name);
  return names;
}

FakeLibraries& Libraries() {
  static FakeLibraries libraries;
  return libraries;
}

}  // namespace fake

platform::Libraries& platform::GetLibraries() { return fake::Libraries(); }
