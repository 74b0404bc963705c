// The listings whose loop goes on past an item that failed, cut into their
// items, so that a fault in one item can be shown to cost that item only:
// the items before it and the items after it stay byte for byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "unit/fault_sweep/faulted_gathering.h"

namespace fault_sweep {

// Whether step `step` holds such listings.
bool IsListing(int step);

// Whether a failure in listing step `step` may give a whole text of its
// own in place of the listing, its header included (the step then begins
// as documented, which the sweep checks apart).
bool MayGoWhole(int step);

// The lines of a step's text, each with its line end.
std::vector<std::string> LinesOf(const std::string& text);

// What a fault changed in a listing: the first and the last item of the
// fault-free text whose lines the faulted text does not keep (its header
// counts as item -1; lines added between two items go on the item above),
// and the lines the faulted text has in their place.
struct ItemChange {
  int first = 0;
  int last = 0;
  int items = 0;  // the items of the fault-free text
  std::string changed;  // the faulted text's lines in place of the lost ones
};
// Nothing when `text` is `clean`.
std::optional<ItemChange> ChangedItems(int step, const std::string& text,
                                       const std::string& clean);

// The part of `text` that differs from `clean`, in whole lines: what is
// left of it once the lines both begin with and both end with are cut off,
// with `context` lines more either side.
std::string ChangedPart(const std::string& text, const std::string& clean, size_t context = 0);

// Whether call `call` of `clean` is one whose failure reaches further than
// its own item on purpose (the reason is stated in the table), and then
// what it may do.
enum class Reach {
  kOneItem,     // costs its own item at most
  kEndsList,    // ends a list: items are lost, none is changed
  kManyItems,   // a fact every item of a run of items is built from
};
Reach ReachOf(const Gathering& clean, uint64_t call);

// Whether `text` keeps `clean`'s lines in order and only loses some.
bool LosesLinesOnly(const std::string& text, const std::string& clean);

}  // namespace fault_sweep
