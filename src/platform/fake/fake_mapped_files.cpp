#include "platform/fake/fake_mapped_files.h"

#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"
#include "platform/file_path_forms.h"
#include "platform/file_system.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { MappedFiles() = FakeMappedFiles(); });

// What the open file gives, taken when it is opened, as a handle keeps
// giving the file it was opened on.
class FakeMapping : public platform::MappedFile {
 public:
  FakeMapping(const FakeFileStore::Entry& entry, int& openMappings)
      : bytes_(entry.content.begin(), entry.content.end()),
        factsFail_(entry.attributeDataFails),
        openMappings_(openMappings) {
    facts_.size = entry.size ? *entry.size : entry.content.size();
    facts_.lastWriteTime = entry.lastWrite.ticks;
    ++openMappings_;
  }
  ~FakeMapping() override { --openMappings_; }
  const uint8_t* Data() const override { return bytes_.empty() ? nullptr : bytes_.data(); }
  size_t Size() const override { return bytes_.size(); }
  platform::Result<platform::FileFacts> Facts() const override {
    using Answer = platform::Result<platform::FileFacts>;
    if (CallFails("disk.Facts") || factsFail_) return Answer::Fail(platform::kErrorAccessDenied);
    return Answer::Ok(facts_);
  }

 private:
  std::vector<uint8_t> bytes_;  // a copy, as a mapping outlives later edits
  platform::FileFacts facts_;
  bool factsFail_;
  int& openMappings_;
};

// Only a drive path naming no device is looked at, by its full form, as the
// real area's check refuses the rest before it opens anything. A full form
// that still holds a character no file name may hold ("C:\??\c:\x" made of
// "\??\c:\x") fails to open on Windows as an invalid name.
bool PassesNameCheck(const std::string& path) {
  const std::string full = FileStore().FullPath(path);
  return platform::IsDiskPath(full) && full.find_first_of("<>:\"|?*", 2) == std::string::npos;
}

}  // namespace

platform::Result<std::unique_ptr<platform::MappedFile>> FakeMappedFiles::MapReadOnly(
    const std::string& path) {
  using Mapped = platform::Result<std::unique_ptr<platform::MappedFile>>;
  if (!PassesNameCheck(path)) return Mapped::Fail(platform::kErrorInvalidName);
  mapped.push_back(path);
  if (CallFails("disk.MapReadOnly")) return Mapped::Fail(platform::kErrorAccessDenied);
  const FakeFileStore::Entry* entry = FileStore().Find(path);
  if (!entry) return Mapped::Fail(platform::kErrorFileNotFound);
  if (entry->IsFolder()) return Mapped::Fail(platform::kErrorAccessDenied);
  if (entry->locked) return Mapped::Fail(platform::kErrorSharingViolation);
  opened.push_back(path);
  return Mapped::Ok(std::make_unique<FakeMapping>(*entry, openMappings));
}

FakeMappedFiles& MappedFiles() {
  static FakeMappedFiles files;
  return files;
}

}  // namespace fake

platform::MappedFiles& platform::GetMappedFiles() { return fake::MappedFiles(); }
