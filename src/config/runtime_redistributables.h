// Which uninstall entries are runtime library packages. Substrings, matched
// case-sensitively.
#pragma once

#include <array>

namespace config {

constexpr std::array<const char*, 2> kRuntimePublishers = {"Microsoft", "Microsoft Corporation"};

// The display name must hold one family and one kind.
constexpr std::array<const char*, 2> kRuntimeFamilies = {"Microsoft Visual C++",
                                                         "Microsoft VC Redist"};
constexpr std::array<const char*, 3> kRuntimeKinds = {"Redistributable", "Runtime",
                                                      "Core Libraries"};

}  // namespace config
