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

// Calls `sink` for each value found in `line`.
void FindPersonalValues(std::string_view line, const PersonalValueSink& sink);

// Whether `c` continues a name or word: letters and digits of any code page
// (every byte from 0x80 on), '_' and '-'.
bool IsNameByte(unsigned char c);

}  // namespace triage
