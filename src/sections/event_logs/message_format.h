// Putting insertion strings into a message template, by this program's own
// rules rather than FormatMessage argument arrays: what FormatMessage gives
// for well-formed messages, but never a read past the arguments. An insert
// the arguments do not cover renders as the empty text, and a printf-style
// format after an insert (%1!d!) is ignored: the insert is its text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sections::event_logs {

// The inserts of a text: at each "%", a second "%" is skipped with it, and
// digits are read as one number.
struct InsertScan {
  unsigned largest = 0;
  size_t count = 0;
  std::vector<unsigned> numbers;  // in order of appearance
};

template <typename Text>
InsertScan ScanInserts(const Text& text);

// The text of insert `number`; nothing when there is none.
template <typename Text>
using InsertLookup = std::function<std::optional<Text>(unsigned number)>;

// Formats `message`: %1 to %99 (two digits at most, as FormatMessage reads
// them) take their text from `lookup`; %0 ends the text; %n, %r and %t are
// CR LF, CR and tab; "% ", "%.", "%!" and "%%" give the character alone;
// every line break of the message (CR LF, CR, LF) is written as CR LF.
// The inserted texts are copied as they are.
template <typename Text>
Text FormatInserts(const Text& message, const InsertLookup<Text>& lookup);

// A message as FormatMessage gives it when told to ignore inserts: line
// breaks, %n, %r, %t and %0 as above, inserts and the other escapes as
// written.
template <typename Text>
Text FormatIgnoringInserts(const Text& message);

// The same as FormatInserts where every digit after "%" belongs to the number: references to
// parameter messages, which may be numbered above 99.
template <typename Text>
Text FormatParameterReferences(const Text& message, const InsertLookup<Text>& lookup);

// The lookup of a list of insertion strings, insert 1 being the first.
template <typename Text>
InsertLookup<Text> StringsLookup(const std::vector<Text>& strings);

}  // namespace sections::event_logs
