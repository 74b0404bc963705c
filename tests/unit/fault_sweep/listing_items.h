// The listings whose loop goes on past an item that failed, cut into their
// items, so that a fault in one item can be shown to keep the lines of the
// items before it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fault_sweep {

// Whether step `step` holds such listings.
bool IsListing(int step);

// Whether a failure in listing step `step` may give a whole text of its
// own in place of the listing, its header included (the step then begins
// as documented, which the sweep checks apart).
bool MayGoWhole(int step);

// The lines of a step's text, each with its line end.
std::vector<std::string> LinesOf(const std::string& text);

// The index of the first item of `clean`'s listings that `text` does not
// keep byte for byte (its header counts as item -1); nothing when `text`
// keeps every line of `clean`.
std::optional<int> FirstChangedItem(int step, const std::string& text, const std::string& clean);

}  // namespace fault_sweep
