// Where reports go by default.
#pragma once

namespace config {

constexpr const char kSupportAddress[] = "lumora.support@koravel.com";
constexpr const char kDefaultSubject[] = "Lumora II";

// The maker's mail-sending program, looked for beside this program.
constexpr const char kMailerName[] = "RelayMail";
constexpr const char kMailerExtension[] = "exe";

}  // namespace config
