#include "sections/event_logs/message_format.h"

#include <limits>

namespace sections::event_logs {
namespace {

// Insert numbers past this one are no use to anybody: they saturate.
constexpr unsigned kLargestNumber = 1000000;

template <typename Char>
unsigned Appended(unsigned number, Char digit) {
  const unsigned next = number * 10 + static_cast<unsigned>(digit - Char('0'));
  return number >= kLargestNumber / 10 || next > kLargestNumber ? kLargestNumber : next;
}

template <typename Char>
bool IsDigit(Char c) {
  return c >= Char('0') && c <= Char('9');
}

// A line break of the template, CR LF, a lone CR or a lone LF, is written
// as CR LF; `i` then stands on its last character.
template <typename Text>
bool AppendLineBreak(const Text& message, size_t& i, Text& out) {
  using Char = typename Text::value_type;
  if (message[i] != Char('\r') && message[i] != Char('\n')) return false;
  if (message[i] == Char('\r') && i + 1 < message.size() && message[i + 1] == Char('\n')) ++i;
  out.push_back(Char('\r'));
  out.push_back(Char('\n'));
  return true;
}

// %n, %r and %t: CR LF, CR and tab.
template <typename Text>
bool AppendControlEscape(typename Text::value_type next, Text& out) {
  using Char = typename Text::value_type;
  if (next == Char('n')) {
    out.push_back(Char('\r'));
    out.push_back(Char('\n'));
  } else if (next == Char('r')) {
    out.push_back(Char('\r'));
  } else if (next == Char('t')) {
    out.push_back(Char('\t'));
  } else {
    return false;
  }
  return true;
}

template <typename Text>
Text Format(const Text& message, const InsertLookup<Text>& lookup, size_t maxDigits) {
  using Char = typename Text::value_type;
  Text out;
  out.reserve(message.size());
  for (size_t i = 0; i < message.size(); ++i) {
    const Char c = message[i];
    if (AppendLineBreak(message, i, out)) continue;
    if (c != Char('%')) {
      out.push_back(c);
      continue;
    }
    if (i + 1 >= message.size()) break;  // a lone "%" at the end gives nothing
    const Char next = message[++i];
    if (next == Char('0')) return out;
    if (IsDigit(next)) {
      unsigned number = 0;
      size_t digits = 0;
      while (i < message.size() && IsDigit(message[i]) && digits < maxDigits) {
        number = Appended(number, message[i]);
        ++i;
        ++digits;
      }
      // A printf-style format for the insert is not used: the insert is text.
      if (i < message.size() && message[i] == Char('!')) {
        const size_t close = message.find(Char('!'), i + 1);
        i = close == Text::npos ? message.size() : close + 1;
      }
      --i;
      const std::optional<Text> text = lookup(number);
      if (text) out += *text;
      continue;
    }
    if (!AppendControlEscape(next, out)) {
      out.push_back(next);  // "% ", "%.", "%!", "%%" and any other character
    }
  }
  return out;
}

}  // namespace

template <typename Text>
Text FormatIgnoringInserts(const Text& message) {
  using Char = typename Text::value_type;
  Text out;
  out.reserve(message.size());
  for (size_t i = 0; i < message.size(); ++i) {
    if (AppendLineBreak(message, i, out)) continue;
    const Char c = message[i];
    if (c != Char('%') || i + 1 >= message.size()) {
      out.push_back(c);
      continue;
    }
    const Char next = message[++i];
    if (next == Char('0')) return out;
    if (!AppendControlEscape(next, out)) {
      out.push_back(c);  // inserts, "%%" and the other escapes stay as written
      out.push_back(next);
    }
  }
  return out;
}

template <typename Text>
InsertScan ScanInserts(const Text& text) {
  using Char = typename Text::value_type;
  InsertScan scan;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != Char('%') || i + 1 >= text.size()) continue;
    if (text[i + 1] == Char('%')) {
      ++i;
      continue;
    }
    if (!IsDigit(text[i + 1])) continue;
    unsigned number = 0;
    size_t at = i + 1;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
      number = Appended(number, text[at]);
    }
    scan.numbers.push_back(number);
    ++scan.count;
    if (number > scan.largest) scan.largest = number;
    i = at - 1;
  }
  return scan;
}

template <typename Text>
Text FormatInserts(const Text& message, const InsertLookup<Text>& lookup) {
  return Format(message, lookup, 2);
}

template <typename Text>
Text FormatParameterReferences(const Text& message, const InsertLookup<Text>& lookup) {
  return Format(message, lookup, std::numeric_limits<size_t>::max());
}

template <typename Text>
InsertLookup<Text> StringsLookup(const std::vector<Text>& strings) {
  return [&strings](unsigned number) -> std::optional<Text> {
    if (number == 0 || number > strings.size()) return std::nullopt;
    return strings[number - 1];
  };
}

template std::string FormatIgnoringInserts(const std::string&);
template std::u16string FormatIgnoringInserts(const std::u16string&);
template InsertScan ScanInserts(const std::string&);
template InsertScan ScanInserts(const std::u16string&);
template std::string FormatInserts(const std::string&, const InsertLookup<std::string>&);
template std::u16string FormatInserts(const std::u16string&, const InsertLookup<std::u16string>&);
template std::string FormatParameterReferences(const std::string&,
                                               const InsertLookup<std::string>&);
template std::u16string FormatParameterReferences(const std::u16string&,
                                                  const InsertLookup<std::u16string>&);
template InsertLookup<std::string> StringsLookup(const std::vector<std::string>&);
template InsertLookup<std::u16string> StringsLookup(const std::vector<std::u16string>&);

}  // namespace sections::event_logs
