// Which uninstall entries the installed-software section lists: the maker's
// products and its partners'. Substrings, matched case-sensitively.
#pragma once

#include <array>

namespace config {

// Substrings of Publisher: the maker first, then its partners.
constexpr std::array<const char*, 6> kSoftwarePublishers = {
    "KORAVEL",
    "Halvorsen Probe Works",
    "Nyxora Imaging",
    "Calvetti Medical Displays",
    "Oskarby Signal Labs",
    "Drevanta Systems",
};

// Substrings of DisplayName.
constexpr std::array<const char*, 2> kSoftwareDisplayNames = {"KORAVEL", "Lumora"};

}  // namespace config
