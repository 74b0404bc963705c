// Files a test gives as bytes, here or to the file area (fake_files.h), and
// the loader's search folders.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/fake/fault_point.h"
#include "platform/mapped_files.h"

namespace fake {

class FakeMappedFiles : public platform::MappedFiles {
 public:
  struct File {
    std::vector<uint8_t> bytes;
    uint64_t lastWriteTime = 0;
    bool mappable = true;
    bool factsReadable = true;
  };

  File& Add(const std::string& path, std::vector<uint8_t> bytes);

  platform::Result<std::unique_ptr<platform::MappedFile>> MapReadOnly(
      const std::string& path) override;
  bool IsFile(const std::string& path) override;
  platform::Result<platform::FileFacts> Facts(const std::string& path) override;
  std::vector<std::string> LoaderSearchFolders() override {
    if (CallFails("disk.LoaderSearchFolders")) return {};
    return searchFolders;
  }

  std::vector<std::string> searchFolders = {
      "C:\\Program Files\\KORAVEL\\Lumora II", "C:\\Windows\\system32", "C:\\Windows\\system",
      "C:\\Windows", "C:\\Work"};
  int openMappings = 0;  // mapped and not yet released
  std::vector<std::string> mapped;  // every path mapped, in order

 private:
  // The file added here, else the file area's file of that path.
  const File* Find(const std::string& path);

  std::map<std::string, File> files_;  // by normal path
  File fromFiles_;
};

FakeMappedFiles& MappedFiles();

}  // namespace fake
