// Text from a customer's PC printed on a support engineer's terminal: nothing
// in it may act on the terminal.
#pragma once

#include <string>
#include <string_view>

#include "triage/input/code_page.h"

namespace triage {

// The one step every text from outside passes on its way to the terminal,
// in every mode: a report's lines, dates, serials and addresses, a file
// name, a mail's sender and subject. Converted to UTF-8 from `codePage`,
// then escaped.
std::string TerminalText(std::string_view text, const CodePage& codePage);

// `utf8` with every control character (C0, DEL, and C1 U+0080 to U+009F)
// written as \xNN or \uNNNN, and the bidirectional embeddings, overrides and
// isolates (U+202A to U+202E, U+2066 to U+2069) as \uNNNN, so that no text
// can move the cursor, retitle the window or reorder what is shown.
// Malformed UTF-8 becomes U+FFFD. Tabs stay.
std::string EscapedForTerminal(std::string_view utf8);

// Whether the text holds nothing that EscapedForTerminal would escape.
bool IsTerminalSafe(std::string_view utf8);

}  // namespace triage
