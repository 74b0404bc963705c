// What tells one scanner PC from another in its reports.
#pragma once

namespace config {

// The installed-software line of the product begins with its name.
constexpr char kProductSoftwareName[] = "Lumora II";

}  // namespace config
