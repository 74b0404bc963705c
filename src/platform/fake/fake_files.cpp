#include "platform/fake/fake_files.h"

#include <algorithm>
#include <stdexcept>

#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_reset.h"
#include "platform/file_path_forms.h"
#include "platform/file_system.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { Files() = FakeFiles(); });

}  // namespace

void FakeFiles::DenyWritesUnder(const std::string& folder) {
  deniedFolders_.insert(NormalFilePath(FileStore().FullPath(folder)));
}

std::optional<std::string> FakeFiles::ReadAll(const std::string& path) {
  FakeFileStore& store = FileStore();
  if (!platform::IsDiskOrSharePath(store.FullPath(path))) return std::nullopt;
  const FakeFileStore::Entry* entry = store.Find(path);
  if (!entry || entry->IsFolder() || entry->locked || entry->readFails) return std::nullopt;
  if (entry->throwsOnRead) throw std::runtime_error("read error");
  return entry->content;
}

platform::Status FakeFiles::ReadInChunks(const std::string& path,
                                        const platform::ChunkSink& sink) {
  const std::optional<std::string> bytes = ReadAll(path);
  if (!bytes) return platform::Status::Fail(platform::kErrorFileNotFound);
  const size_t run = std::max<size_t>(1, std::min(chunkBytes, platform::kReadChunkBytes));
  for (size_t at = 0; at < bytes->size(); at += run) {
    if (at >= failReadAfter) return platform::Status::Fail(platform::kErrorReadFault);
    const size_t size = std::min({run, bytes->size() - at, failReadAfter - at});
    sink(bytes->data() + at, size);
  }
  if (failReadAfter < bytes->size()) return platform::Status::Fail(platform::kErrorReadFault);
  return platform::Status::Ok();
}

bool FakeFiles::Exists(const std::string& path) { return FileStore().Find(path) != nullptr; }

uint32_t FakeFiles::WriteRefusal(const std::string& path) const {
  const FakeFileStore& store = FileStore();
  const FakeFileStore::Entry* entry = store.Find(path);
  if (entry && (entry->IsFolder() || entry->locked)) return platform::kErrorAccessDenied;
  // CreateFileA makes the file, never the folders on its way.
  if (!store.ParentExists(path)) return platform::kErrorPathNotFound;
  const std::string normal = NormalFilePath(store.FullPath(path));
  for (const std::string& folder : deniedFolders_)
    if (normal.compare(0, folder.size(), folder) == 0) return platform::kErrorAccessDenied;
  return 0;
}

bool FakeFiles::WriteAll(const std::string& path, const std::string& bytes) {
  ++writes;
  if (WriteRefusal(path) != 0) return false;
  FakeFileStore::Entry& entry = FileStore().AddFile(path, bytes);
  entry.readFails = false;
  entry.throwsOnRead = false;
  entry.size.reset();
  return true;
}

platform::Status FakeFiles::CreateNew(const std::string& path, const std::string& bytes) {
  if (FileStore().Find(path)) return platform::Status::Fail(platform::kErrorFileExists);
  ++writes;
  if (const uint32_t refusal = WriteRefusal(path)) return platform::Status::Fail(refusal);
  FileStore().AddFile(path, bytes);
  created.push_back(path);
  return platform::Status::Ok();
}

platform::Status FakeFiles::Remove(const std::string& path) {
  const FakeFileStore::Entry* entry = FileStore().Find(path);
  if (!entry) return platform::Status::Fail(platform::kErrorFileNotFound);
  if (entry->IsFolder()) return platform::Status::Fail(platform::kErrorAccessDenied);
  FileStore().Remove(path);
  return platform::Status::Ok();
}

std::string FakeFiles::CurrentDirectory(uint32_t bufferCharacters) {
  const std::string& directory = FileStore().currentDirectory;
  return directory.size() < bufferCharacters ? directory : std::string();
}

FakeFiles& Files() {
  static FakeFiles files;
  return files;
}

}  // namespace fake

platform::Files& platform::GetFiles() { return fake::Files(); }
