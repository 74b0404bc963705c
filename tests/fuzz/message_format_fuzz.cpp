// Message templates and insertion strings of any content, as the insert
// scanner and message composition read them, narrow and wide. The first
// piece is the template, the next ones (up to 21) the insertion strings.
// Each byte taken as one UTF-16 character must format as it does narrow.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_pieces.h"
#include "sections/event_logs/message_format.h"

namespace {

using namespace sections::event_logs;

constexpr size_t kSlots = 21;

std::u16string Widened(const std::string& text) {
  std::u16string wide;
  for (char c : text) wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  return wide;
}

template <typename Text>
void CheckScan(const Text& text) {
  using Char = typename Text::value_type;
  const InsertScan scan = ScanInserts(text);
  Check(scan.count == scan.numbers.size(), "one number per insert");
  const size_t percents = static_cast<size_t>(std::count(text.begin(), text.end(), Char('%')));
  Check(scan.count <= percents, "no more inserts than percent signs");
  unsigned largest = 0;
  for (unsigned number : scan.numbers) largest = std::max(largest, number);
  Check(scan.largest == largest, "largest insert number");
  Check(largest <= 1000000, "insert numbers saturate");
}

// What a template can give: each character at most twice (a line break as
// CR LF), each insert at most the longest insertion text.
template <typename Text>
void CheckFormats(const Text& message, const std::vector<Text>& strings) {
  using Char = typename Text::value_type;
  size_t longest = 0;
  for (const Text& s : strings) longest = std::max(longest, s.size());
  const size_t percents =
      static_cast<size_t>(std::count(message.begin(), message.end(), Char('%')));
  const Text formatted = FormatInserts(message, StringsLookup(strings));
  Check(formatted.size() <= 2 * message.size() + percents * longest, "FormatInserts size");
  const Text ignoring = FormatIgnoringInserts(message);
  Check(ignoring.size() <= 2 * message.size(), "FormatIgnoringInserts size");
  const InsertLookup<Text> numbered = [](unsigned number) -> std::optional<Text> {
    if (number % 3 == 0) return std::nullopt;
    return Text(number % 7, Char('x'));
  };
  const Text references = FormatParameterReferences(message, numbered);
  Check(references.size() <= 2 * message.size() + percents * 6, "FormatParameterReferences size");
  CheckScan(message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto pieces = Pieces(data, size, 1 + kSlots);
  const std::string message = TextOf(pieces[0]);
  std::vector<std::string> strings;
  std::vector<std::u16string> wideStrings;
  for (size_t i = 1; i < pieces.size(); ++i) {
    strings.push_back(TextOf(pieces[i]));
    wideStrings.push_back(Widened(strings.back()));
  }
  CheckFormats(message, strings);
  CheckFormats(Widened(message), wideStrings);
  CheckFormats(WideOf(pieces[0]), wideStrings);

  const std::u16string wideMessage = Widened(message);
  Check(Widened(FormatInserts(message, StringsLookup(strings))) ==
            FormatInserts(wideMessage, StringsLookup(wideStrings)),
        "FormatInserts narrow as wide");
  Check(Widened(FormatIgnoringInserts(message)) == FormatIgnoringInserts(wideMessage),
        "FormatIgnoringInserts narrow as wide");
  Check(ScanInserts(message).numbers == ScanInserts(wideMessage).numbers,
        "ScanInserts narrow as wide");
  return 0;
}
