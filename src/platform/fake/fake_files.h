// Files the test describes. Paths compare as Windows compares them: without
// regard to case, with / and \ alike.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/fake/fault_point.h"
#include "platform/files.h"

namespace fake {

class FakeFiles : public platform::Files {
 public:
  void Add(const std::string& path, const std::string& bytes);
  // A folder: it exists, but is no file to read or write.
  void AddFolder(const std::string& path);
  // The file exists but reading it fails.
  void AddUnreadable(const std::string& path);
  // Reading the file raises a failure, as a read error deep in a runtime may.
  void AddThrowingOnRead(const std::string& path);
  // Writing any file whose path begins with `folder` fails.
  void DenyWritesUnder(const std::string& folder);
  // The bytes of a file, or nothing when it does not exist.
  std::optional<std::string> Content(const std::string& path) const;

  std::optional<std::string> ReadAll(const std::string& path) override;
  platform::Status ReadInChunks(const std::string& path, const platform::ChunkSink& sink) override;
  bool WriteAll(const std::string& path, const std::string& bytes) override;
  platform::Status CreateNew(const std::string& path, const std::string& bytes) override;
  platform::Status Remove(const std::string& path) override;
  bool Exists(const std::string& path) override;
  std::string CurrentDirectory(uint32_t bufferCharacters) override {
    if (CallFails("disk.CurrentDirectory")) return std::string();
    return currentDirectory.size() < bufferCharacters ? currentDirectory : std::string();
  }

  std::string currentDirectory = "C:\\Work";
  // Small runs, so that readers meet every kind of byte at a run's edge.
  size_t chunkBytes = 7;
  // ReadInChunks of a file longer than this fails (ERROR_READ_FAULT) once
  // this many of its bytes have been handed over.
  size_t failReadAfter = static_cast<size_t>(-1);
  int writes = 0;
  std::vector<std::string> created;  // every file CreateNew made, in order

 private:
  // As GetFullPathNameA makes it, against the current directory.
  std::string FullPath(const std::string& path) const;

  std::map<std::string, std::string> files_;
  std::set<std::string> folders_;
  std::set<std::string> unreadable_;
  std::set<std::string> deniedFolders_;
  std::set<std::string> throwing_;
};

FakeFiles& Files();

}  // namespace fake
