// The personal values found in lines of any bytes, and their replacement:
// every value lies inside its line, a line is unchanged while nothing has
// been learned, and a value standing alone becomes its pseudonym.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "triage/fleet/pseudonym_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> lines;
  for (size_t start = 0; start <= input.size();) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    lines.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  triage::PseudonymTable table;
  for (const std::string_view line : lines)
    Check(table.Replace(line) == line, "a line changed with no value learned");
  std::vector<std::string> values;
  for (const std::string_view line : lines) {
    triage::FindPersonalValues(line, [&](triage::PersonalKind kind, std::string_view value) {
      Check(!value.empty(), "an empty value");
      Check(value.data() >= line.data() && value.data() + value.size() <= line.data() + line.size(),
            "a value outside its line");
      const std::string& pseudonym = table.Add(kind, value);
      Check(pseudonym.rfind(triage::PseudonymPrefix(kind), 0) == 0 ||
                table.Find(value) == &pseudonym,
            "a pseudonym of another kind");
      values.emplace_back(value);
    });
  }
  for (const std::string& value : values)
    Check(table.Replace(value) == *table.Find(value), "a value alone is not replaced whole");
  for (const std::string_view line : lines) table.Replace(line);
  return 0;
}
