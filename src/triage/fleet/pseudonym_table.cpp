#include "triage/fleet/pseudonym_table.h"

#include <algorithm>
#include <cctype>

namespace triage {
namespace {

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = FoldCase(c);
  return folded;
}

bool IsWordByte(PersonalKind kind, std::string_view line, size_t at, bool after) {
  const auto c = static_cast<unsigned char>(line[at]);
  if (kind != PersonalKind::kIp && kind != PersonalKind::kMac) return IsNameByte(c);
  if (std::isalnum(c) && c < 0x80) return true;
  // An address goes on when a separator is followed by more of it.
  if (after && (c == '.' || c == ':' || c == '-') && at + 1 < line.size())
    return std::isxdigit(static_cast<unsigned char>(line[at + 1])) != 0;
  if (!after && (c == '.' || c == ':') && at > 0)
    return std::isxdigit(static_cast<unsigned char>(line[at - 1])) != 0;
  return false;
}

}  // namespace

char FoldCase(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 'A' && byte <= 'Z') return static_cast<char>(byte + 32);
  if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return static_cast<char>(byte + 32);
  return c;
}

const std::string& PseudonymTable::Add(PersonalKind kind, std::string_view value) {
  std::string key = Folded(value);
  const auto found = byKey_.find(key);
  if (found != byKey_.end()) return entries_[found->second].pseudonym;
  const int number = ++counters_[static_cast<size_t>(kind)];
  entries_.push_back({std::string(PseudonymPrefix(kind)) + "-" + std::to_string(number), kind,
                      std::string(value)});
  const size_t index = entries_.size() - 1;
  auto& bucket = byFirstByte_[static_cast<unsigned char>(key[0])];
  bucket.push_back({key, index});
  std::stable_sort(bucket.begin(), bucket.end(), [](const Candidate& a, const Candidate& b) {
    return a.key.size() > b.key.size();
  });
  byKey_.emplace(std::move(key), index);
  return entries_[index].pseudonym;
}

void PseudonymTable::AddAlias(std::string_view alias, std::string_view value) {
  const auto found = byKey_.find(Folded(value));
  std::string key = Folded(alias);
  if (found == byKey_.end() || key.empty() || byKey_.count(key)) return;
  const size_t index = found->second;
  auto& bucket = byFirstByte_[static_cast<unsigned char>(key[0])];
  bucket.push_back({key, index});
  std::stable_sort(bucket.begin(), bucket.end(), [](const Candidate& a, const Candidate& b) {
    return a.key.size() > b.key.size();
  });
  byKey_.emplace(std::move(key), index);
}

const std::string* PseudonymTable::Find(std::string_view value) const {
  const auto found = byKey_.find(Folded(value));
  return found == byKey_.end() ? nullptr : &entries_[found->second].pseudonym;
}

std::string PseudonymTable::Replace(std::string_view line) const {
  std::string out;
  out.reserve(line.size());
  size_t i = 0;
  while (i < line.size()) {
    const auto& bucket = byFirstByte_[static_cast<unsigned char>(FoldCase(line[i]))];
    const Candidate* match = nullptr;
    for (const Candidate& candidate : bucket) {
      const size_t length = candidate.key.size();
      if (i + length > line.size()) continue;
      const PersonalKind kind = entries_[candidate.entry].kind;
      if (i > 0 && IsWordByte(kind, line, i - 1, false)) continue;
      if (i + length < line.size() && IsWordByte(kind, line, i + length, true)) continue;
      bool same = true;
      for (size_t k = 0; k < length && same; ++k) same = FoldCase(line[i + k]) == candidate.key[k];
      if (same) {
        match = &candidate;
        break;
      }
    }
    if (match) {
      out += entries_[match->entry].pseudonym;
      i += match->key.size();
    } else {
      out += line[i];
      ++i;
    }
  }
  return out;
}

std::string PseudonymTable::MapText() const {
  std::string text;
  for (const Entry& entry : entries_) text += entry.pseudonym + "\t" + entry.value + "\n";
  return text;
}

}  // namespace triage
