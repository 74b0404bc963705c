#include "triage/fleet/pseudonym_table.h"

namespace triage {
namespace {

// Keys and lines are read as words: a run of ASCII letters and digits
// other than 'i', or any one other character. Every value that stands as a
// token begins and ends between words, since no kind's token has an ASCII
// letter or digit next to it, and the one character beyond ASCII that
// folds to one, 'İ', folds to 'i'. So a value is looked up at each word's
// end instead of compared at each character.
bool InRun(char32_t folded) {
  return ((folded >= '0' && folded <= '9') || (folded >= 'a' && folded <= 'z')) && folded != 'i';
}

template <typename At>
size_t WordEnd(size_t begin, size_t size, At folded) {
  size_t end = begin + 1;
  if (InRun(folded(begin)))
    while (end < size && InRun(folded(end))) ++end;
  return end;
}

constexpr uint64_t kHashSeed = 14695981039346656037ull;

uint64_t Mixed(uint64_t hash, char32_t c) { return (hash ^ c) * 1099511628211ull; }

constexpr bool IsAsciiAlnum(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

size_t PseudonymTable::EntryOf(uint64_t hash, const std::u32string& key) const {
  const auto slot = slots_.find(hash);
  if (slot == slots_.end()) return kNoEntry;
  for (size_t entry = slot->second.entry; entry != kNoEntry; entry = sameHash_[entry])
    if (keys_[entry] == key) return entry;
  return kNoEntry;
}

const std::string& PseudonymTable::Add(PersonalKind kind, std::string_view value) {
  static const std::string kNone;
  std::u32string key = decoder_.Key(value);
  if (key.empty()) return kNone;
  // Most values are seen again and again: those are looked up first.
  uint64_t hash = kHashSeed;
  for (const char32_t c : key) hash = Mixed(hash, c);
  const size_t known = EntryOf(hash, key);
  if (known != kNoEntry) return entries_[known].pseudonym;
  // The hash at each word's end: all but the last are prefixes.
  std::vector<uint64_t> prefixes;
  uint64_t wordsHash = kHashSeed;
  for (size_t at = 0; at < key.size();) {
    const size_t end = WordEnd(at, key.size(), [&key](size_t i) { return key[i]; });
    for (; at < end; ++at) wordsHash = Mixed(wordsHash, key[at]);
    if (at < key.size()) prefixes.push_back(wordsHash);
  }
  SetBit(keyBits_, hash);
  for (const uint64_t prefix : prefixes) SetBit(prefixBits_, prefix);
  if (key[0] < firstCharacters_.size()) {
    firstCharacters_[key[0]] = true;
    firstBytes_[key[0]] = true;
    if (key[0] >= 'a' && key[0] <= 'z') firstBytes_[key[0] - ('a' - 'A')] = true;
  }
  const int number = ++counters_[static_cast<size_t>(kind)];
  entries_.push_back({std::string(PseudonymPrefix(kind)) + "-" + std::to_string(number), kind,
                      std::string(value)});
  keys_.push_back(std::move(key));
  const size_t index = entries_.size() - 1;
  Slot& slot = slots_[hash];
  sameHash_.push_back(slot.entry);
  slot.entry = index;
  return entries_.back().pseudonym;
}

void PseudonymTable::Learn(std::string_view line) {
  FindPersonalValues(line, decoder_,
                     [this](PersonalKind kind, std::string_view value) { Add(kind, value); });
}

const std::string* PseudonymTable::Find(std::string_view value) const {
  const std::u32string key = decoder_.Key(value);
  uint64_t hash = kHashSeed;
  for (const char32_t c : key) hash = Mixed(hash, c);
  const size_t entry = EntryOf(hash, key);
  return entry == kNoEntry ? nullptr : &entries_[entry].pseudonym;
}

namespace {

constexpr std::array<bool, 256> AlnumBytes() {
  std::array<bool, 256> alnum{};
  for (size_t c = 0; c < alnum.size(); ++c) alnum[c] = IsAsciiAlnum(static_cast<char32_t>(c));
  return alnum;
}
constexpr std::array<bool, 256> kAlnum = AlnumBytes();

// A line's characters as Replace reads them: its units, or, for a plain
// ASCII line, its bytes, its units made only where the token rule looks.
class DecodedCharacters {
 public:
  explicit DecodedCharacters(std::vector<TextUnit> units) : units_(std::move(units)) {}
  size_t size() const { return units_.size(); }
  char32_t c(size_t i) const { return units_[i].c; }
  char32_t folded(size_t i) const { return units_[i].folded; }
  size_t begin(size_t i) const { return units_[i].begin; }
  size_t end(size_t i) const { return units_[i].end; }
  bool IsToken(PersonalKind kind, size_t first, size_t last) const {
    return triage::IsToken(kind, units_, first, last);
  }
  // From `i` on, the first place a key may begin: no ASCII letter or digit
  // before it, since every kind's token goes on over those.
  size_t NextPlace(size_t i, const std::array<bool, 256>&) const {
    while (i > 0 && i < units_.size() && IsAsciiAlnum(units_[i - 1].c)) ++i;
    return i;
  }

 private:
  std::vector<TextUnit> units_;
};

class AsciiCharacters {
 public:
  explicit AsciiCharacters(std::string_view line) : line_(line) {}
  size_t size() const { return line_.size(); }
  char32_t c(size_t i) const { return static_cast<unsigned char>(line_[i]); }
  char32_t folded(size_t i) const {
    const char32_t byte = c(i);
    return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
  }
  size_t begin(size_t i) const { return i; }
  size_t end(size_t i) const { return i + 1; }
  bool IsToken(PersonalKind kind, size_t first, size_t last) const {
    return IsAsciiToken(kind, line_, first, last);
  }
  // As DecodedCharacters::NextPlace, passing over the bytes no key begins
  // with too: most of a line, in one tight loop.
  size_t NextPlace(size_t i, const std::array<bool, 256>& firstBytes) const {
    bool afterAlnum = i > 0 && IsAsciiAlnum(c(i - 1));
    for (; i < line_.size(); ++i) {
      const unsigned char byte = static_cast<unsigned char>(line_[i]);
      if (!afterAlnum && firstBytes[byte]) return i;
      afterAlnum = kAlnum[byte];
    }
    return i;
  }

 private:
  std::string_view line_;
};

}  // namespace

template <typename Characters>
std::pair<size_t, size_t> PseudonymTable::LongestAt(const Characters& chars,
                                                     size_t first) const {
  std::pair<size_t, size_t> longest{kNoEntry, 0};
  const char32_t head = chars.folded(first);
  if (head < firstCharacters_.size() && !firstCharacters_[head]) return longest;
  const auto folded = [&chars](size_t i) { return chars.folded(i); };
  uint64_t hash = kHashSeed;
  for (size_t at = first; at < chars.size();) {
    const size_t end = WordEnd(at, chars.size(), folded);
    for (; at < end; ++at) hash = Mixed(hash, chars.folded(at));
    const bool prefix = HasBit(prefixBits_, hash);
    if (!HasBit(keyBits_, hash)) {
      if (prefix) continue;
      break;
    }
    const auto slot = slots_.find(hash);
    if (slot == slots_.end()) {
      if (prefix) continue;
      break;
    }
    for (size_t entry = slot->second.entry; entry != kNoEntry; entry = sameHash_[entry]) {
      const std::u32string& key = keys_[entry];
      if (key.size() != end - first) continue;
      bool same = true;
      for (size_t k = 0; k < key.size() && same; ++k) same = chars.folded(first + k) == key[k];
      if (same && chars.IsToken(entries_[entry].kind, first, end)) {
        longest = {entry, end};
        break;
      }
    }
    if (!prefix) break;
  }
  return longest;
}

template <typename Characters>
void PseudonymTable::Replaced(std::string_view line, const Characters& chars, std::string& out,
                              InsertedRanges* inserted, size_t base) const {
  size_t copied = 0;  // bytes of `line` already in `out`
  for (size_t i = chars.NextPlace(0, firstBytes_); i < chars.size();
       i = chars.NextPlace(i, firstBytes_)) {
    const auto [entry, end] = LongestAt(chars, i);
    if (entry == kNoEntry) {
      ++i;
      continue;
    }
    out.append(line.substr(copied, chars.begin(i) - copied));
    const std::string& pseudonym = entries_[entry].pseudonym;
    if (inserted) inserted->emplace_back(base + out.size(), base + out.size() + pseudonym.size());
    out += pseudonym;
    i = end;
    copied = chars.end(i - 1);
  }
  out.append(line.substr(copied));
}

std::string PseudonymTable::Replace(std::string_view line, InsertedRanges* inserted,
                                    size_t base) const {
  std::string out;
  out.reserve(line.size());
  AppendReplaced(line, out, inserted, base);
  return out;
}

void PseudonymTable::AppendReplaced(std::string_view line, std::string& out,
                                    InsertedRanges* inserted, size_t base) const {
  if (entries_.empty())
    out.append(line);
  else if (IsPlainAscii(line))
    Replaced(line, AsciiCharacters(line), out, inserted, base);
  else
    Replaced(line, DecodedCharacters(decoder_.Decode(line)), out, inserted, base);
}

std::string PseudonymTable::MapText() const {
  std::string text;
  for (const Entry& entry : entries_) text += entry.pseudonym + "\t" + entry.value + "\n";
  return text;
}

}  // namespace triage
