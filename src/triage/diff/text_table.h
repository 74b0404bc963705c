// A hash table from texts (views the caller keeps alive) to values, open
// addressing in one flat array: comparing two reports of 160,000 lines
// looks each line up a few times, and a node per entry costs a cache miss
// per look-up.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace triage {

template <typename Value>
class TextTable {
 public:
  explicit TextTable(size_t expected) {
    size_t capacity = 16;
    while (capacity < 2 * expected) capacity *= 2;
    slots_.resize(capacity);
  }

  // The value of `text`, inserted as `initial` when missing.
  Value& At(std::string_view text, const Value& initial) {
    const size_t hash = std::hash<std::string_view>()(text);
    Slot& slot = Probe(text, hash);
    if (!slot.used) {
      slot = Slot{text, initial, hash, true};
      if (++size_ * 2 > slots_.size()) {
        Grow();
        return Probe(text, hash).value;
      }
    }
    return slot.value;
  }
  // The value of `text`, or null.
  Value* Find(std::string_view text) {
    Slot& slot = Probe(text, std::hash<std::string_view>()(text));
    return slot.used ? &slot.value : nullptr;
  }

 private:
  struct Slot {
    std::string_view text;
    Value value{};
    size_t hash = 0;  // compared first: a text is only read when it may match
    bool used = false;
  };

  Slot& Probe(std::string_view text, size_t hash) {
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (!slot.used || (slot.hash == hash && slot.text == text)) return slot;
    }
  }
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (Slot& slot : old)
      if (slot.used) Probe(slot.text, slot.hash) = slot;
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
};

}  // namespace triage
