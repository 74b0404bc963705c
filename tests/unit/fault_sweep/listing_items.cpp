#include "fault_sweep/listing_items.h"

#include <algorithm>

namespace fault_sweep {
namespace {

// A listing step, the starts of the lines that go on the item above them
// (every other line that is neither blank nor a "***" header begins an
// item), and why a failed item does not end the listing.
struct Listing {
  int step;
  std::vector<std::string> continuations;
  bool mayGoWhole;  // a failure may empty the whole listing, header included
  const char* reason;
};
const std::vector<Listing> kListings = {
    {7, {}, false,
     "The drive letters are tried in turn; a fixed drive whose free space cannot be read is "
     "left out and the next letter follows."},
    {13, {" "}, true,
     "The controllers are listed device by device; a status query that fails prints no problem "
     "line and the next device follows. The tree walks each controller with its hubs and ports "
     "(indented under it); a port or hub that cannot be read keeps the ports before it."},
    {14, {"^"}, true, "A device whose property or status cannot be read is listed without it."},
    {15, {"^"}, true, "A device whose property or status cannot be read is listed without it."},
    {16, {"^"}, true, "A device whose property or status cannot be read is listed without it."},
    {18, {}, false,
     "Each product file gets its own entry, its version, load, size, time and digest read one "
     "by one; a crash-dump folder lists its files and then each dump's analysis in turn."},
    {19, {}, false, "An uninstall entry that cannot be enumerated or opened is skipped."},
    {20, {"^"}, true,
     "Each process is written with its figures; one that cannot be opened keeps its name line."},
};

}  // namespace

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size() - 1);
    lines.push_back(text.substr(at, end + 1 - at));
    at = end + 1;
  }
  return lines;
}

const Listing* ListingOf(int step) {
  const auto found = std::find_if(kListings.begin(), kListings.end(),
                                  [step](const Listing& listing) { return listing.step == step; });
  return found == kListings.end() ? nullptr : &*found;
}

bool IsListing(int step) { return ListingOf(step) != nullptr; }

bool MayGoWhole(int step) { return ListingOf(step)->mayGoWhole; }

std::optional<int> FirstChangedItem(int step, const std::string& text, const std::string& clean) {
  const Listing* listing = ListingOf(step);
  const auto goesOn = [&listing](const std::string& line) {
    return line == "\r\n" || line.rfind("***", 0) == 0 ||
           std::any_of(listing->continuations.begin(), listing->continuations.end(),
                       [&line](const std::string& start) { return line.rfind(start, 0) == 0; });
  };
  size_t kept = 0;  // bytes of `clean` that `text` begins with, whole lines only
  int item = -1;
  for (const std::string& line : LinesOf(clean)) {
    if (!goesOn(line)) ++item;
    if (text.compare(kept, line.size(), line) != 0) return item;
    kept += line.size();
  }
  if (kept == text.size()) return std::nullopt;
  return item + 1;  // lines added after the last item
}

}  // namespace fault_sweep
