// The modules an event message names, described from their files: path,
// version, size, modification time and debug directory. A module named by an
// event is outside input: it is found by looking for its file where the
// loader would look, and read as data only, never loaded or run.
#pragma once

#include <memory>
#include <string>

#include "platform/mapped_files.h"

namespace sections::event_logs {

// The descriptions of the module names in `message` (".exe" ones only with
// `includeExecutables`, then ".dll", then ".ax"), one after another.
std::string DescribeModulesInMessage(const std::string& message, bool includeExecutables);

// The description of one module, or the empty text when it cannot be found,
// is not an i386 image, or has no readable debug directory.
std::string DescribeModuleFile(const std::string& name, bool includeExecutables);

// A module's file as the search found it: its path, and the file held open
// from the one open that found it (null when it could not be opened).
struct LocatedModule {
  std::string path;
  std::unique_ptr<platform::MappedFile> file;
};

// The file the 32-bit loader would take for `name`: a path as given, a module
// of that name already in the process, else the first search folder where a
// file of that name opens. No path when there is none, and for shares,
// devices and NT names, which the file area never opens.
LocatedModule LocateModuleFile(const std::string& name);

}  // namespace sections::event_logs
