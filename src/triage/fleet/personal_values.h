// The personal data a report can hold, found by its shape in one raw report
// line (the report's ANSI code page): user names in profile paths and as
// DOMAIN\user, host names of share paths, IP and MAC addresses, e-mail
// addresses. Each found value is then replaced wherever it occurs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace triage {

enum class PersonalKind { kUser, kHost, kIp, kMac, kMail, kSerial };

const char* PseudonymPrefix(PersonalKind kind);  // "user", "host", ...

using PersonalValueSink = std::function<void(PersonalKind, std::string_view)>;

class TextDecoder;

// Calls `sink` for each value found in `line` (read with `decoder`) that
// stands there as a token (token_rule.h); NUL bytes are left out of the
// line first, so a value may lie in a copy of it.
void FindPersonalValues(std::string_view line, const TextDecoder& decoder,
                        const PersonalValueSink& sink);

}  // namespace triage
