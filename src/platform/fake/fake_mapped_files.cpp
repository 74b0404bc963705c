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

// As the real area opens a path, each folder from the drive's root down and
// then the file, none followed if it is a reparse point: the first that is
// one refuses the path, before anything behind it is reached.
bool ReparsePointOnTheWay(const std::string& path) {
  const std::string full = FileStore().FullPath(path);
  for (size_t at = 2; at < full.size(); ++at) {
    if (!platform::path_forms::IsSeparator(full[at])) continue;
    // The root keeps its separator: "C:" alone is the current folder of C:.
    const std::string folderPath = at == 2 ? full.substr(0, 3) : full.substr(0, at);
    const FakeFileStore::Entry* folder = FileStore().FindNotFollowed(folderPath);
    if (folder && folder->IsReparsePoint()) return true;
  }
  const FakeFileStore::Entry* file = FileStore().FindNotFollowed(full);
  return file && file->IsReparsePoint();
}

}  // namespace

platform::Result<std::unique_ptr<platform::MappedFile>> FakeMappedFiles::MapReadOnly(
    const std::string& path) {
  using Mapped = platform::Result<std::unique_ptr<platform::MappedFile>>;
  if (!PassesNameCheck(path)) return Mapped::Fail(platform::kErrorInvalidName);
  mapped.push_back(path);
  if (CallFails("disk.MapReadOnly")) return Mapped::Fail(platform::kErrorAccessDenied);
  if (ReparsePointOnTheWay(path)) return Mapped::Fail(platform::kErrorCantAccessFile);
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
