#include "platform/fake/fake_mapped_files.h"

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"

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

FakeMappedFiles::File& FakeMappedFiles::Add(const std::string& path, std::vector<uint8_t> bytes) {
  File& file = files_[NormalPath(path)];
  file.bytes = std::move(bytes);
  return file;
}

platform::Result<std::unique_ptr<platform::MappedFile>> FakeMappedFiles::MapReadOnly(
    const std::string& path) {
  using Mapped = platform::Result<std::unique_ptr<platform::MappedFile>>;
  mapped.push_back(path);
  const auto found = files_.find(NormalPath(path));
  if (found == files_.end()) return Mapped::Fail(kErrorFileNotFound);
  if (!found->second.mappable || found->second.bytes.empty()) return Mapped::Fail(kErrorFileInvalid);
  return Mapped::Ok(std::make_unique<FakeMapping>(found->second.bytes, openMappings));
}

bool FakeMappedFiles::IsFile(const std::string& path) {
  return files_.count(NormalPath(path)) != 0;
}

platform::Result<platform::FileFacts> FakeMappedFiles::Facts(const std::string& path) {
  const auto found = files_.find(NormalPath(path));
  if (found == files_.end() || !found->second.factsReadable) {
    return platform::Result<platform::FileFacts>::Fail(kErrorFileNotFound);
  }
  platform::FileFacts facts;
  facts.size = found->second.bytes.size();
  facts.lastWriteTime = found->second.lastWriteTime;
  return platform::Result<platform::FileFacts>::Ok(facts);
}

FakeMappedFiles& MappedFiles() {
  static FakeMappedFiles files;
  return files;
}

}  // namespace fake

platform::MappedFiles& platform::GetMappedFiles() { return fake::MappedFiles(); }
