#include "platform/fake/fake_files.h"

#include <algorithm>
#include <stdexcept>

#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"
#include "platform/file_path_forms.h"
#include "platform/file_system.h"
#include "platform/folder_search.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { Files() = FakeFiles(); });

}  // namespace

void FakeFiles::DenyWritesUnder(const std::string& folder) {
  deniedFolders_.insert(NormalFilePath(FileStore().FullPath(folder)));
}

void FakeFiles::DenyCreationUnder(const std::string& folder) {
  noCreationUnder_.insert(NormalFilePath(FileStore().FullPath(folder)));
}

platform::Result<std::string> FakeFiles::ReadAll(const std::string& path) {
  using Read = platform::Result<std::string>;
  if (CallFails("disk.ReadAll")) return Read::Fail(platform::kErrorAccessDenied);
  FakeFileStore& store = FileStore();
  if (!platform::IsDiskOrSharePath(store.FullPath(path))) {
    return Read::Fail(platform::kErrorInvalidName);
  }
  const FakeFileStore::Entry* entry = store.Find(path);
  if (!entry) {
    return Read::Fail(store.ParentExists(path) ? platform::kErrorFileNotFound
                                               : platform::kErrorPathNotFound);
  }
  if (entry->IsFolder()) return Read::Fail(platform::kErrorAccessDenied);
  if (entry->locked) return Read::Fail(platform::kErrorSharingViolation);
  if (entry->readFails) return Read::Fail(platform::kErrorReadFault);
  if (entry->throwsOnRead) throw std::runtime_error("read error");
  return Read::Ok(entry->content);
}

platform::Status FakeFiles::ReadInChunks(const std::string& path,
                                        const platform::ChunkSink& sink) {
  if (CallFails("disk.ReadInChunks")) return platform::Status::Fail(platform::kErrorAccessDenied);
  const platform::Result<std::string> bytes = ReadAll(path);
  if (!bytes) return platform::Status::Fail(bytes.error());
  const size_t run = std::max<size_t>(1, std::min(chunkBytes, platform::kReadChunkBytes));
  for (size_t at = 0; at < bytes->size(); at += run) {
    if (at >= failReadAfter) return platform::Status::Fail(platform::kErrorReadFault);
    const size_t size = std::min({run, bytes->size() - at, failReadAfter - at});
    sink(bytes->data() + at, size);
  }
  if (failReadAfter < bytes->size()) return platform::Status::Fail(platform::kErrorReadFault);
  return platform::Status::Ok();
}

bool FakeFiles::Exists(const std::string& path) {
  if (CallFails("disk.Exists")) return false;
  return FileStore().Find(path) != nullptr;
}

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

uint32_t FakeFiles::CreationRefusal(const std::string& path) const {
  if (const uint32_t refusal = WriteRefusal(path)) return refusal;
  // An ANSI path takes at most MAX_PATH characters with its NUL.
  if (FileStore().FullPath(path).size() >= platform::kMaxPath) return platform::kErrorFilenameExcedRange;
  const std::string normal = NormalFilePath(FileStore().FullPath(path));
  for (const std::string& folder : noCreationUnder_)
    if (normal.compare(0, folder.size(), folder) == 0) return platform::kErrorAccessDenied;
  return 0;
}

bool FakeFiles::Store(const std::string& path, const std::string& bytes) {
  const size_t room = FileStore().writesFailAfter;
  FakeFileStore::Entry& entry = FileStore().AddFile(path, bytes.substr(0, room));
  entry.readFails = false;
  entry.throwsOnRead = false;
  entry.size.reset();
  return bytes.size() <= room;
}

platform::Status FakeFiles::WriteAll(const std::string& path, const std::string& bytes) {
  using platform::Status;
  if (CallFails("disk.WriteAll")) return Status::Fail(platform::kErrorAccessDenied);
  ++writes;
  const bool exists = FileStore().Find(path) != nullptr;
  const uint32_t refusal = exists ? WriteRefusal(path) : CreationRefusal(path);
  if (refusal != 0) return Status::Fail(refusal);
  return Store(path, bytes) ? Status::Ok() : Status::Fail(platform::kErrorDiskFull);
}

platform::Status FakeFiles::CreateNew(const std::string& path, const std::string& bytes) {
  if (CallFails("disk.CreateNew")) return platform::Status::Fail(platform::kErrorAccessDenied);
  if (FileStore().Find(path)) return platform::Status::Fail(platform::kErrorFileExists);
  ++writes;
  if (const uint32_t refusal = CreationRefusal(path)) return platform::Status::Fail(refusal);
  if (!Store(path, bytes)) {
    // A file that could not be written whole is removed again.
    FileStore().Remove(path);
    return platform::Status::Fail(platform::kErrorDiskFull);
  }
  created.push_back(path);
  return platform::Status::Ok();
}

platform::Status FakeFiles::Remove(const std::string& path) {
  if (CallFails("disk.Remove")) return platform::Status::Fail(platform::kErrorAccessDenied);
  const FakeFileStore::Entry* entry = FileStore().Find(path);
  if (!entry) return platform::Status::Fail(platform::kErrorFileNotFound);
  if (entry->IsFolder()) return platform::Status::Fail(platform::kErrorAccessDenied);
  FileStore().Remove(path);
  return platform::Status::Ok();
}

platform::Status FakeFiles::RemoveUnused(const std::string& path) {
  if (CallFails("disk.RemoveUnused")) return platform::Status::Fail(platform::kErrorAccessDenied);
  const FakeFileStore::Entry* entry = FileStore().Find(path);
  if (!entry) return platform::Status::Fail(platform::kErrorFileNotFound);
  if (entry->IsFolder()) return platform::Status::Fail(platform::kErrorAccessDenied);
  // A locked file is one another handle holds.
  if (entry->locked) return platform::Status::Fail(platform::kErrorSharingViolation);
  FileStore().Remove(path);
  return platform::Status::Ok();
}

platform::Status FakeFiles::Rename(const std::string& from, const std::string& to) {
  if (CallFails("disk.Rename")) return platform::Status::Fail(platform::kErrorAccessDenied);
  FakeFileStore& store = FileStore();
  const FakeFileStore::Entry* source = store.Find(from);
  if (!source) return platform::Status::Fail(platform::kErrorFileNotFound);
  if (source->IsFolder()) return platform::Status::Fail(platform::kErrorAccessDenied);
  if (source->locked) return platform::Status::Fail(platform::kErrorSharingViolation);
  if (const FakeFileStore::Entry* target = store.Find(to)) {
    if (target->locked) return platform::Status::Fail(platform::kErrorSharingViolation);
    if (target->IsFolder()) return platform::Status::Fail(platform::kErrorAccessDenied);
  }
  if (const uint32_t refusal = CreationRefusal(to)) return platform::Status::Fail(refusal);
  MoveEntry(from, to);
  ++renames;
  return platform::Status::Ok();
}

void FakeFiles::MoveEntry(const std::string& from, const std::string& to) {
  FakeFileStore& store = FileStore();
  const FakeFileStore::Entry moved = *store.Find(from);
  store.Remove(to);
  FakeFileStore::Entry& entry = store.AddFile(to, moved.content);
  const std::string path = entry.path;
  entry = moved;
  entry.path = path;
  store.Remove(from);
}

platform::Status FakeFiles::Replace(const std::string& replaced, const std::string& replacement,
                                    const std::string& backup) {
  if (CallFails("disk.Replace")) return platform::Status::Fail(platform::kErrorAccessDenied);
  FakeFileStore& store = FileStore();
  const FakeFileStore::Entry* old = store.Find(replaced);
  const FakeFileStore::Entry* fresh = store.Find(replacement);
  if (!old || !fresh) return platform::Status::Fail(platform::kErrorFileNotFound);
  if (old->IsFolder() || fresh->IsFolder()) return platform::Status::Fail(platform::kErrorAccessDenied);
  if (old->locked || fresh->locked) return platform::Status::Fail(platform::kErrorSharingViolation);
  if (replaceFails == platform::kErrorUnableToMoveReplacement2) {
    // The replaced file went to the backup name; the replacement stayed.
    MoveEntry(replaced, backup);
    return platform::Status::Fail(replaceFails);
  }
  if (replaceFails != 0) return platform::Status::Fail(replaceFails);
  // The replaced file keeps its attributes and creation time.
  FakeFileStore::Entry kept = *old;
  const FakeFileStore::Entry incoming = *fresh;
  if (const uint32_t refusal = CreationRefusal(backup)) return platform::Status::Fail(refusal);
  MoveEntry(replaced, backup);
  FakeFileStore::Entry& entry = store.AddFile(replaced, incoming.content);
  kept.path = entry.path;
  kept.content = incoming.content;
  kept.lastWrite = incoming.lastWrite;
  entry = kept;
  store.Remove(replacement);
  return platform::Status::Ok();
}

platform::Result<std::string> FakeFiles::CurrentDirectory(uint32_t bufferCharacters) {
  using Found = platform::Result<std::string>;
  if (CallFails("disk.CurrentDirectory")) return Found::Fail(platform::kErrorAccessDenied);
  const std::string& directory = FileStore().currentDirectory;
  if (directory.size() >= bufferCharacters) return Found::Fail(platform::kErrorInsufficientBuffer);
  return Found::Ok(directory);
}

FakeFiles& Files() {
  static FakeFiles files;
  return files;
}

}  // namespace fake

platform::Files& platform::GetFiles() { return fake::Files(); }
