// The folder the program lies in, where its companions (the product's logs,
// the mailer, the check library) are looked for.
#pragma once

#include <string>

namespace common {

// The drive and folder of `programPath`, ending in a backslash; empty when the
// path names no folder.
std::string ProgramFolder(const std::string& programPath);

// The folder of the program's own file.
std::string OwnProgramFolder();

}  // namespace common
