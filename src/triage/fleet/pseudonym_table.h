// Personal values and the pseudonyms that stand for them: the same value
// (compared without regard to case) gets the same pseudonym for a whole run,
// across all its reports.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "triage/fleet/personal_values.h"

namespace triage {

class PseudonymTable {
 public:
  // The value's pseudonym, given a new one the first time it is seen.
  const std::string& Add(PersonalKind kind, std::string_view value);
  // Another spelling of a value already added (its UTF-8 form) that gets
  // the same pseudonym.
  void AddAlias(std::string_view alias, std::string_view value);
  // The pseudonym of a value already added, or null.
  const std::string* Find(std::string_view value) const;

  // `line` with every added value that stands there as a whole token
  // replaced by its pseudonym: a user "scan" leaves "scanner" as it is.
  std::string Replace(std::string_view line) const;

  struct Entry {
    std::string pseudonym;
    PersonalKind kind;
    std::string value;  // as first seen
  };
  // In the order the values were first seen.
  const std::vector<Entry>& entries() const { return entries_; }
  // One line per value: pseudonym, a tab, the value (the report's bytes).
  std::string MapText() const;

 private:
  struct Candidate {
    std::string key;  // the value in lower case
    size_t entry;
  };
  std::vector<Entry> entries_;
  std::map<std::string, size_t> byKey_;
  std::array<int, 6> counters_{};
  // Values by their first byte in lower case, longest first.
  std::array<std::vector<Candidate>, 256> byFirstByte_;
};

// Lower case of ASCII and of the Latin letters of code page 1252.
char FoldCase(char c);

}  // namespace triage
