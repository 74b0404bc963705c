// A folder of the test's own under the system's temporary folder, removed
// with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>

namespace triage_test {

// A file's bytes, empty when it cannot be read.
std::string ReadBytes(const std::string& path);

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Writes `bytes` to a file of that name in the folder; returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace triage_test
