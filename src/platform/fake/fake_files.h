// The whole-file area over the machine's one file store (fake_file_store.h),
// with its failure switches and counters.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/files.h"

namespace fake {

class FakeFiles : public platform::Files {
 public:
  // Writing any file whose path begins with `folder` fails.
  void DenyWritesUnder(const std::string& folder);
  // Below `folder` no file can be made (CreateNew, a rename into it, WriteAll
  // of a missing file), while its files can still be written over.
  void DenyCreationUnder(const std::string& folder);

  platform::Result<std::string> ReadAll(const std::string& path) override;
  platform::Status ReadInChunks(const std::string& path, const platform::ChunkSink& sink) override;
  platform::Status WriteAll(const std::string& path, const std::string& bytes) override;
  platform::Status CreateNew(const std::string& path, const std::string& bytes) override;
  platform::Status Remove(const std::string& path) override;
  platform::Status RemoveUnused(const std::string& path) override;
  platform::Status Rename(const std::string& from, const std::string& to) override;
  platform::Status Replace(const std::string& replaced, const std::string& replacement,
                           const std::string& backup) override;
  bool Exists(const std::string& path) override;
  platform::Result<std::string> CurrentDirectory(uint32_t bufferCharacters) override;

  // Small runs, so that readers meet every kind of byte at a run's edge.
  size_t chunkBytes = 7;
  // ReadInChunks of a file longer than this fails (ERROR_READ_FAULT) once
  // this many of its bytes have been handed over.
  size_t failReadAfter = static_cast<size_t>(-1);
  int writes = 0;
  int renames = 0;
  std::vector<std::string> created;  // every file CreateNew made, in order
  // Replace fails with this code when set: kErrorUnableToMoveReplacement
  // leaves both files under their names, kErrorUnableToMoveReplacement2
  // leaves the replaced file under the backup name, any other changes nothing.
  uint32_t replaceFails = 0;

 private:
  // The error WriteAll's CreateFileA would give; 0 when it may write.
  uint32_t WriteRefusal(const std::string& path) const;
  // The same for a file that is not there yet.
  uint32_t CreationRefusal(const std::string& path) const;
  // The bytes stored at `path` as far as the disk takes them; false when
  // they did not all fit.
  static bool Store(const std::string& path, const std::string& bytes);
  // The entry at `from` (which must be there) put in place of `to`.
  static void MoveEntry(const std::string& from, const std::string& to);

  std::set<std::string> deniedFolders_;    // by NormalFilePath
  std::set<std::string> noCreationUnder_;  // by NormalFilePath
};

FakeFiles& Files();

}  // namespace fake
