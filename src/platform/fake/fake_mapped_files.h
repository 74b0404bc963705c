// Mapped files over the machine's one file store (fake_file_store.h), and
// the loader's search folders.
#pragma once

#include <string>
#include <vector>

#include "platform/fake/fault_point.h"
#include "platform/mapped_files.h"

namespace fake {

class FakeMappedFiles : public platform::MappedFiles {
 public:
  platform::Result<std::unique_ptr<platform::MappedFile>> MapReadOnly(
      const std::string& path) override;
  std::vector<std::string> LoaderSearchFolders() override {
    if (CallFails("disk.LoaderSearchFolders")) return {};
    return searchFolders;
  }

  std::vector<std::string> searchFolders = {
      "C:\\Program Files\\KORAVEL\\Lumora II", "C:\\Windows\\system32", "C:\\Windows\\system",
      "C:\\Windows", "C:\\Work"};
  int openMappings = 0;  // mapped and not yet released
  std::vector<std::string> mapped;  // every path asked for, in order
  std::vector<std::string> opened;  // every path opened, in order
};

FakeMappedFiles& MappedFiles();

}  // namespace fake
