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

class FakeMapping : public platform::MappedFile {
 public:
  FakeMapping(const std::string& bytes, int& openMappings)
      : bytes_(bytes.begin(), bytes.end()), openMappings_(openMappings) {
    ++openMappings_;
  }
  ~FakeMapping() override { --openMappings_; }
  const uint8_t* Data() const override { return bytes_.data(); }
  size_t Size() const override { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;  // a copy, as a mapping outlives later edits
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

// The file at `path`; null for a folder, nothing, a refused name or a
// reparse point on the way.
const FakeFileStore::Entry* FileAt(const std::string& path) {
  if (!PassesNameCheck(path) || ReparsePointOnTheWay(path)) return nullptr;
  const FakeFileStore::Entry* entry = FileStore().Find(path);
  return entry && !entry->IsFolder() ? entry : nullptr;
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
  if (entry->content.empty()) return Mapped::Fail(platform::kErrorFileInvalid);
  return Mapped::Ok(std::make_unique<FakeMapping>(entry->content, openMappings));
}

bool FakeMappedFiles::IsFile(const std::string& path) {
  if (CallFails("disk.IsFile")) return false;
  return FileAt(path) != nullptr;
}

platform::Result<platform::FileFacts> FakeMappedFiles::Facts(const std::string& path) {
  if (CallFails("disk.Facts"))
    return platform::Result<platform::FileFacts>::Fail(platform::kErrorAccessDenied);
  const FakeFileStore::Entry* entry = FileAt(path);
  if (!entry || entry->attributeDataFails) {
    return platform::Result<platform::FileFacts>::Fail(platform::kErrorFileNotFound);
  }
  platform::FileFacts facts;
  facts.size = entry->size ? *entry->size : entry->content.size();
  facts.lastWriteTime = entry->lastWrite.ticks;
  return platform::Result<platform::FileFacts>::Ok(facts);
}

FakeMappedFiles& MappedFiles() {
  static FakeMappedFiles files;
  return files;
}

}  // namespace fake

platform::MappedFiles& platform::GetMappedFiles() { return fake::MappedFiles(); }
