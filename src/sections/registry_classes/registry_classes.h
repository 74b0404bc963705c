// Whether each of the scanner software's COM classes is registered, and the
// server module registered for it.
#pragma once

#include <string>

namespace sections::registry_classes {

// Label, class identifier, the class's name, its InprocServer32 path and a
// blank line; lines 3 and 4 are empty for an unregistered class.
std::string ClassBlock(const std::string& label, const std::string& classId);

std::string Section();

}  // namespace sections::registry_classes
