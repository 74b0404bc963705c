// Special folders: SHGetSpecialFolderPathA.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Shell folder identifiers.
constexpr int kCsidlWindows = 36;
constexpr int kCsidlSystem = 37;

class ShellFolders {
 public:
  virtual ~ShellFolders() = default;
  // SHGetSpecialFolderPathA without owner window and without creating the
  // folder, into a 512-byte buffer; nothing when the call fails. An optional
  // and not a Result: the call answers only TRUE or FALSE and is not
  // documented to set a GetLastError code.
  virtual std::optional<std::string> SpecialFolderPath(int csidl) = 0;
};

ShellFolders& GetShellFolders();

}  // namespace platform
