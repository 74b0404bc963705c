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

  std::optional<std::string> ReadAll(const std::string& path) override;
  platform::Status ReadInChunks(const std::string& path, const platform::ChunkSink& sink) override;
  bool WriteAll(const std::string& path, const std::string& bytes) override;
  platform::Status CreateNew(const std::string& path, const std::string& bytes) override;
  platform::Status Remove(const std::string& path) override;
  bool Exists(const std::string& path) override;
  std::string CurrentDirectory(uint32_t bufferCharacters) override;

  // Small runs, so that readers meet every kind of byte at a run's edge.
  size_t chunkBytes = 7;
  // ReadInChunks of a file longer than this fails (ERROR_READ_FAULT) once
  // this many of its bytes have been handed over.
  size_t failReadAfter = static_cast<size_t>(-1);
  int writes = 0;
  std::vector<std::string> created;  // every file CreateNew made, in order

 private:
  // The error WriteAll's CreateFileA would give; 0 when it may write.
  uint32_t WriteRefusal(const std::string& path) const;

  std::set<std::string> deniedFolders_;  // by NormalFilePath
};

FakeFiles& Files();

}  // namespace fake
