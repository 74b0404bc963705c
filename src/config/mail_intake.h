// The support mailbox's conventions: how a technician names the ticket in
// the subject a report is mailed with (diagsnap's second word).
#pragma once

#include <cstddef>

namespace config {

// A Perl-compatible regular expression (GLib's), letters in either case;
// the case number is the first group
// (the whole match for a pattern without one). "Case 123456", "case#123456",
// "Ticket: 123456" give 123456.
constexpr const char kDefaultCasePattern[] = "(?:case|ticket)[ #:-]*([0-9]{5,10})";

// Only this much of a subject is searched (a subject line's length): a
// hostile subject of megabytes gets no further.
constexpr size_t kCaseSearchBytes = 998;

}  // namespace config
