#include "triage/fleet/pseudonym_table.h"

#include <algorithm>

namespace triage {

const std::string& PseudonymTable::Add(PersonalKind kind, std::string_view value) {
  static const std::string kNone;
  std::u32string key = decoder_.Key(value);
  if (key.empty()) return kNone;
  const auto found = byKey_.find(key);
  if (found != byKey_.end()) return entries_[found->second].pseudonym;
  const int number = ++counters_[static_cast<size_t>(kind)];
  entries_.push_back({std::string(PseudonymPrefix(kind)) + "-" + std::to_string(number), kind,
                      std::string(value)});
  const size_t index = entries_.size() - 1;
  auto& bucket = byFirst_[key[0]];
  bucket.push_back({key, index});
  std::stable_sort(bucket.begin(), bucket.end(), [](const Candidate& a, const Candidate& b) {
    return a.key.size() > b.key.size();
  });
  byKey_.emplace(std::move(key), index);
  return entries_[index].pseudonym;
}

void PseudonymTable::Learn(std::string_view line) {
  FindPersonalValues(line, decoder_,
                     [this](PersonalKind kind, std::string_view value) { Add(kind, value); });
}

const std::string* PseudonymTable::Find(std::string_view value) const {
  const auto found = byKey_.find(decoder_.Key(value));
  return found == byKey_.end() ? nullptr : &entries_[found->second].pseudonym;
}

std::string PseudonymTable::Replace(std::string_view line, InsertedRanges* inserted,
                                    size_t base) const {
  if (entries_.empty()) return std::string(line);
  const std::vector<TextUnit> units = decoder_.Decode(line);
  std::string out;
  out.reserve(line.size());
  size_t copied = 0;  // bytes of `line` already in `out`
  for (size_t i = 0; i < units.size();) {
    const auto bucket = byFirst_.find(units[i].folded);
    const Candidate* match = nullptr;
    if (bucket != byFirst_.end()) {
      for (const Candidate& candidate : bucket->second) {
        const size_t length = candidate.key.size();
        if (i + length > units.size()) continue;
        bool same = true;
        for (size_t k = 1; k < length && same; ++k) same = units[i + k].folded == candidate.key[k];
        if (same && IsToken(entries_[candidate.entry].kind, units, i, i + length)) {
          match = &candidate;
          break;
        }
      }
    }
    if (!match) {
      ++i;
      continue;
    }
    out.append(line.substr(copied, units[i].begin - copied));
    const std::string& pseudonym = entries_[match->entry].pseudonym;
    if (inserted) inserted->emplace_back(base + out.size(), base + out.size() + pseudonym.size());
    out += pseudonym;
    i += match->key.size();
    copied = units[i - 1].end;
  }
  out.append(line.substr(copied));
  return out;
}

std::string PseudonymTable::MapText() const {
  std::string text;
  for (const Entry& entry : entries_) text += entry.pseudonym + "\t" + entry.value + "\n";
  return text;
}

}  // namespace triage
