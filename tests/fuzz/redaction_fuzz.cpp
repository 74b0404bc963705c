// The redaction of a report of any bytes: no value it learned from the
// report stands in the copy as a token, in any spelling the token rule
// reads (the code page, UTF-8, UTF-16 within a line, either case), but
// where the copy holds the redaction's own text (pseudonyms, placeholders).
// The first byte chooses the code page and whether product logs are kept.
#include <array>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "triage/fleet/redaction.h"

namespace {

constexpr std::array<int, 4> kCodePages = {1252, 1250, 1251, 1253};

// Whether a value's key stands as a token in the line, outside the
// redaction's own text ([begin, end) of the line's bytes).
bool StandsOutside(const triage::PseudonymTable::Entry& entry, const std::u32string& key,
                   const std::vector<triage::TextUnit>& units,
                   const std::vector<std::pair<size_t, size_t>>& own) {
  for (size_t i = 0; i + key.size() <= units.size(); ++i) {
    bool same = true;
    for (size_t k = 0; k < key.size() && same; ++k) same = units[i + k].folded == key[k];
    if (!same || !triage::IsToken(entry.kind, units, i, i + key.size())) continue;
    const size_t begin = units[i].begin, end = units[i + key.size() - 1].end;
    bool inOwn = false;
    for (const auto& [ownBegin, ownEnd] : own) inOwn = inOwn || (begin < ownEnd && ownBegin < end);
    if (!inOwn) return true;
  }
  return false;
}

std::string Escaped(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool keepProductLogs = (data[0] & 1) != 0;
  const triage::CodePage codePage = *triage::CodePage::Find(kCodePages[(data[0] >> 1) % 4]);
  triage::ReportBytes report;
  report.text.assign(reinterpret_cast<const char*>(data) + 1, size - 1);

  const triage::PseudonymTable empty(codePage);
  for (size_t start = 0; start <= report.text.size();) {
    size_t end = report.text.find('\n', start);
    if (end == std::string::npos) end = report.text.size();
    const std::string_view line = std::string_view(report.text).substr(start, end - start);
    Check(empty.Replace(line) == line, "a line changed with no value learned");
    start = end + 1;
  }

  triage::Redaction redaction(keepProductLogs, codePage);
  redaction.Learn(report);
  const triage::RedactedCopy copy = redaction.Redact(report);
  const std::string& text = copy.bytes.text;
  const triage::TextDecoder& decoder = redaction.table().decoder();
  std::vector<std::u32string> keys;
  for (const auto& entry : redaction.table().entries()) keys.push_back(decoder.Key(entry.value));

  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t lineEnd = end;
    if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
    const std::string_view line = std::string_view(text).substr(start, lineEnd - start);
    std::vector<std::pair<size_t, size_t>> own;
    for (const auto& [begin, finish] : copy.inserted)
      if (begin < lineEnd && finish > start) own.emplace_back(begin - std::min(begin, start), finish - start);
    const std::vector<triage::TextUnit> units = decoder.Decode(line);
    for (size_t i = 0; i < keys.size(); ++i)
      if (!keys[i].empty() && StandsOutside(redaction.table().entries()[i], keys[i], units, own)) {
        const auto& entry = redaction.table().entries()[i];
        std::fprintf(stderr, "%s (%s) in: %s\n", Escaped(entry.value).c_str(),
                     entry.pseudonym.c_str(), Escaped(line).c_str());
        Check(false, "a learned value stands in the copy");
      }
    start = end + 1;
  }
  return 0;
}
