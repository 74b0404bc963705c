// Where reports go by default.
#pragma once

namespace config {

constexpr const char kSupportAddress[] = "lumora.support@koravel.com";
constexpr const char kDefaultSubject[] = "Lumora II";

}  // namespace config
