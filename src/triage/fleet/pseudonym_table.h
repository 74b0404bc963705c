// Personal values and the pseudonyms that stand for them: the same value
// (in any case, in the code page or in UTF-8) gets the same pseudonym for a
// whole run, across all its reports.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "triage/fleet/personal_values.h"
#include "triage/fleet/token_rule.h"
#include "triage/input/code_page.h"

namespace triage {

// Where the copy holds text of the redaction's own: [begin, end) bytes.
using InsertedRanges = std::vector<std::pair<size_t, size_t>>;

class PseudonymTable {
 public:
  explicit PseudonymTable(const CodePage& codePage = *CodePage::Find(kDefaultCodePage))
      : decoder_(codePage) {}

  // The value's pseudonym, given a new one the first time it is seen.
  const std::string& Add(PersonalKind kind, std::string_view value);
  // Adds every value found in the line.
  void Learn(std::string_view line);
  // The pseudonym of a value already added, or null.
  const std::string* Find(std::string_view value) const;

  // `line` with every added value that stands there as a token replaced by
  // its pseudonym: a user "scan" leaves "scanner" as it is. Where values
  // overlap, the first from the left wins, the longest of those starting
  // there. The pseudonyms' places (offset by `base`) are added to
  // `inserted` when given.
  std::string Replace(std::string_view line, InsertedRanges* inserted = nullptr,
                      size_t base = 0) const;
  // The same appended to `out`; the places are offset by `base` plus where
  // they stand in `out`.
  void AppendReplaced(std::string_view line, std::string& out, InsertedRanges* inserted = nullptr,
                      size_t base = 0) const;

  struct Entry {
    std::string pseudonym;
    PersonalKind kind;
    std::string value;  // as first seen
  };
  // In the order the values were first seen.
  const std::vector<Entry>& entries() const { return entries_; }
  // One line per value: pseudonym, a tab, the value (the report's bytes).
  std::string MapText() const;

  const TextDecoder& decoder() const { return decoder_; }

 private:
  // A value's key is read as words (pseudonym_table.cpp), and is looked up
  // by the hash of its characters at each word's end, where the hash of a
  // whole key leads to its entries, and the bits below tell whether a key
  // may end or go on there. Hashes are only where to look; keys are
  // compared whole.
  static constexpr size_t kNoEntry = static_cast<size_t>(-1);
  struct Slot {
    size_t entry = kNoEntry;  // the first entry of a key of this hash
  };
  // The longest value that stands as a token from character `first` of
  // `chars` (pseudonym_table.cpp), its entry and end, or kNoEntry.
  template <typename Characters>
  std::pair<size_t, size_t> LongestAt(const Characters& chars, size_t first) const;
  template <typename Characters>
  void Replaced(std::string_view line, const Characters& chars, std::string& out,
                InsertedRanges* inserted, size_t base) const;
  size_t EntryOf(uint64_t hash, const std::u32string& key) const;
  // Bits for the hashes of whole keys and of the words that begin keys:
  // most words of a line are neither, and are told so without a look into
  // slots_, and the words within a key are passed without one. Sparse for
  // tens of thousands of values, small enough to stay in the cache.
  using HashBits = std::vector<uint64_t>;  // 4096 words
  static void SetBit(HashBits& bits, uint64_t hash) {
    bits[hash >> 52] |= uint64_t{1} << (hash >> 46 & 63);
  }
  static bool HasBit(const HashBits& bits, uint64_t hash) {
    return (bits[hash >> 52] >> (hash >> 46 & 63) & 1) != 0;
  }

  TextDecoder decoder_;
  std::vector<Entry> entries_;
  std::vector<std::u32string> keys_;    // per entry
  std::vector<size_t> sameHash_;  // per entry: the next entry of its key's hash, or kNoEntry
  std::unordered_map<uint64_t, Slot> slots_;
  HashBits keyBits_ = HashBits(4096);
  HashBits prefixBits_ = HashBits(4096);
  // The ASCII characters a key begins with: most places of a line hold
  // none, and are passed over before any hash.
  std::array<bool, 128> firstCharacters_{};
  // The same as the bytes of a plain ASCII line: either case of a letter.
  std::array<bool, 256> firstBytes_{};
  std::array<int, 6> counters_{};
};

}  // namespace triage
