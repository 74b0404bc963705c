// Searches over the machine's one file store (fake_file_store.h), as
// FindFirstFileA gives them: "." and ".." first in every folder, then the
// entries, the one added last first (Windows promises no order).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/folder_search.h"

namespace fake {

class FakeFolderSearches : public platform::FolderSearches {
 public:
  platform::Result<std::unique_ptr<platform::FolderSearch>> FindFirst(
      const std::string& pattern) override;

  // Folders whose search fails (access denied), by NormalFilePath.
  std::set<std::string> unsearchable;
  // Every pattern asked for, in order.
  std::vector<std::string> patterns;
  // Searches open now: each must be closed again.
  int openSearches = 0;
};

FakeFolderSearches& FolderSearches();

}  // namespace fake
