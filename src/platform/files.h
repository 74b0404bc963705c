// Whole-file reading and writing, whether a path exists, and the process's
// current directory.
#pragma once

#include <optional>
#include <string>

namespace platform {

class Files {
 public:
  virtual ~Files() = default;
  // The file's bytes, unchanged; nothing when it cannot be opened or read.
  virtual std::optional<std::string> ReadAll(const std::string& path) = 0;
  // Creates or truncates `path` and writes `bytes` unchanged; false when the
  // file cannot be opened or the writing or closing fails.
  virtual bool WriteAll(const std::string& path, const std::string& bytes) = 0;
  // GetFileAttributesA finds a file or folder at `path`.
  virtual bool Exists(const std::string& path) = 0;
  // GetCurrentDirectoryA into a buffer of 260 characters; empty when it
  // does not fit.
  virtual std::string CurrentDirectory() = 0;
};

Files& GetFiles();

}  // namespace platform
