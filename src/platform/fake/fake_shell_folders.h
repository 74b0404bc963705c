// The special folders a test gives its machine; any other folder fails.
#pragma once

#include <map>
#include <string>

#include "platform/fake/fault_point.h"
#include "platform/shell_folders.h"

namespace fake {

class FakeShellFolders : public platform::ShellFolders {
 public:
  std::optional<std::string> SpecialFolderPath(int csidl) override {
    if (CallFails("shell_folders.SpecialFolderPath")) return std::nullopt;
    const auto found = folders.find(csidl);
    if (found == folders.end()) return std::nullopt;
    return found->second;
  }

  std::map<int, std::string> folders;  // by shell folder identifier
};

FakeShellFolders& ShellFolders();

}  // namespace fake
