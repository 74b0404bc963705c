#include "platform/fake/fake_mapped_files.h"

#include "platform/fake/fake_files.h"
#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { MappedFiles() = FakeMappedFiles(); });

constexpr uint32_t kErrorFileNotFound = 2;
constexpr uint32_t kErrorFileInvalid = 1006;  // an empty file cannot be mapped

class FakeMapping : public platform::MappedFile {
 public:
  FakeMapping(std::vector<uint8_t> bytes, int& openMappings)
      : bytes_(std::move(bytes)), openMappings_(openMappings) {
    ++openMappings_;
  }
  ~FakeMapping() override { --openMappings_; }
  const uint8_t* Data() const override { return bytes_.data(); }
  size_t Size() const override { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;  // a copy, as a mapping outlives later edits
  int& openMappings_;
};

}  // namespace

const FakeMappedFiles::File* FakeMappedFiles::Find(const std::string& path) {
  const auto found = files_.find(NormalPath(path));
  if (found != files_.end()) return &found->second;
  // A file the machine's file area holds maps as its bytes.
  const std::optional<std::string> bytes = Files().Content(path);
  if (!bytes) return nullptr;
  fromFiles_ = File();
  fromFiles_.bytes.assign(bytes->begin(), bytes->end());
  return &fromFiles_;
}

FakeMappedFiles::File& FakeMappedFiles::Add(const std::string& path, std::vector<uint8_t> bytes) {
  File& file = files_[NormalPath(path)];
  file.bytes = std::move(bytes);
  return file;
}

platform::Result<std::unique_ptr<platform::MappedFile>> FakeMappedFiles::MapReadOnly(
    const std::string& path) {
  using Mapped = platform::Result<std::unique_ptr<platform::MappedFile>>;
  mapped.push_back(path);
  if (CallFails("disk.MapReadOnly")) return Mapped::Fail(kFaultAccessDenied);
  const File* file = Find(path);
  if (!file) return Mapped::Fail(kErrorFileNotFound);
  if (!file->mappable || file->bytes.empty()) return Mapped::Fail(kErrorFileInvalid);
  return Mapped::Ok(std::make_unique<FakeMapping>(file->bytes, openMappings));
}

bool FakeMappedFiles::IsFile(const std::string& path) {
  if (CallFails("disk.IsFile")) return false;
  return Find(path) != nullptr;
}

platform::Result<platform::FileFacts> FakeMappedFiles::Facts(const std::string& path) {
  if (CallFails("disk.Facts")) return platform::Result<platform::FileFacts>::Fail(kFaultAccessDenied);
  const File* file = Find(path);
  if (!file || !file->factsReadable) {
    return platform::Result<platform::FileFacts>::Fail(kErrorFileNotFound);
  }
  platform::FileFacts facts;
  facts.size = file->bytes.size();
  facts.lastWriteTime = file->lastWriteTime;
  return platform::Result<platform::FileFacts>::Ok(facts);
}

FakeMappedFiles& MappedFiles() {
  static FakeMappedFiles files;
  return files;
}

}  // namespace fake

platform::MappedFiles& platform::GetMappedFiles() { return fake::MappedFiles(); }
