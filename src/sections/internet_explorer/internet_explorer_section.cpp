#include "sections/internet_explorer/internet_explorer_section.h"

#include "common/registry_readers.h"

namespace sections::internet_explorer {

using common::ReadRegistryString;

std::string Section() {
  return "*** Internet Explorer *** \r\nVersion (major.minor.build.subbuild): " +
         ReadRegistryString(platform::RegistryRoot::kLocalMachine,
                            "SOFTWARE\\Microsoft\\Internet Explorer", "Version") +
         "\r\n";
}

}  // namespace sections::internet_explorer
