#include "unit/fault_sweep/listing_items.h"

#include <algorithm>

namespace fault_sweep {
namespace {

// A listing step, how its text is cut into items, and why a failed item does
// not end the listing. An item begins at every line that is neither blank
// nor a "***" header nor one of the continuations (lines that go on the item
// above); in a listing of blocks, an item is a run of lines up to a blank
// line.
struct Listing {
  int step;
  std::vector<std::string> continuations;
  bool blocks;
  bool mayGoWhole;  // a failure may empty the whole listing, header included
  const char* reason;
};
const std::vector<Listing> kListings = {
    {3, {}, false, false,
     "An uninstall entry that cannot be opened, or whose name is too long, is skipped; the "
     "runtimes found are sorted."},
    {7, {}, false, false,
     "The drive letters are tried in turn; a fixed drive whose free space cannot be read is "
     "left out and the next letter follows."},
    {13, {" "}, false, true,
     "The controllers are listed device by device; a status query that fails prints no problem "
     "line and the next device follows. The tree walks each controller with its hubs and ports "
     "(indented under it); a port or hub that cannot be read keeps the ports before it."},
    {14, {"^"}, false, true,
     "A device whose property or status cannot be read is listed without it."},
    {15, {"^"}, false, true,
     "A device whose property or status cannot be read is listed without it."},
    {16, {"^"}, false, true,
     "A device whose property or status cannot be read is listed without it."},
    {18, {}, true, false,
     "Each product file gets its own entry, its version, load, size, time and digest read one "
     "by one; a crash-dump folder lists its files and then each dump's analysis in turn."},
    {19, {}, false, false,
     "An uninstall entry that cannot be opened, or whose name is too long, is skipped."},
    {20, {"^"}, false, true,
     "Each process is written with its figures; one that cannot be opened keeps its name line."},
};

// Calls whose failure reaches past their own item on purpose, and why.
struct WideCall {
  CallInStep at;
  Reach reach;
  const char* reason;
};
const char kUninstallKey[] = "The Uninstall key that cannot be opened leaves the header alone.";
const char kUninstallEnd[] =
    "An enumeration failure other than a name too long for the buffer ends the list: once the "
    "key is deleted every later index fails too, and skipping on would never end.";
const char kControllerEnd[] =
    "A controller whose driver key cannot be read adds no line, one whose root hub cannot be "
    "opened or queried lists no ports; either stops the examination of the controllers after "
    "it. These are the first controller's calls.";
const std::vector<WideCall> kWideCalls = {
    {{"registry.OpenKey", 3, 1}, Reach::kEndsList, kUninstallKey},
    {{"registry.EnumSubkey", 3}, Reach::kEndsList, kUninstallEnd},
    {{"usb_io.HcdDriverKeyName", 13, 1}, Reach::kEndsList, kControllerEnd},
    {{"code_page.FromUtf16", 13, 1}, Reach::kEndsList, kControllerEnd},
    {{"usb_io.RootHubName", 13, 1}, Reach::kEndsList, kControllerEnd},
    {{"code_page.FromUtf16", 13, 2}, Reach::kEndsList, kControllerEnd},
    {{"usb_io.Open", 13, 2}, Reach::kEndsList, kControllerEnd},
    {{"usb_io.NodeInformation", 13, 1}, Reach::kEndsList, kControllerEnd},
    {{"libraries.SystemFolder", 18}, Reach::kManyItems,
     "The system folder is part of every driver's and component's path."},
    {{"registry.OpenKey", 19, 1}, Reach::kEndsList, kUninstallKey},
    {{"registry.EnumSubkey", 19}, Reach::kEndsList, kUninstallEnd},
    {{"process_snapshots.Processes", 20}, Reach::kManyItems,
     "Without a process snapshot the processes are listed by their ids, a path each."},
};

const Listing* ListingOf(int step) {
  const auto found = std::find_if(kListings.begin(), kListings.end(),
                                  [step](const Listing& listing) { return listing.step == step; });
  return found == kListings.end() ? nullptr : &*found;
}

bool StartsWith(const std::string& line, const std::string& start) {
  return line.rfind(start, 0) == 0;
}

// The item of each line of `lines` (-1: the header).
std::vector<int> ItemsOfLines(const Listing& listing, const std::vector<std::string>& lines) {
  std::vector<int> items;
  int item = -1;
  bool afterBlank = true;
  for (const std::string& line : lines) {
    const bool blank = line == "\r\n";
    const bool header = StartsWith(line, "***");
    if (listing.blocks) {
      if (!blank && !header && afterBlank) ++item;
      if (!header) afterBlank = blank;
    } else if (!blank && !header &&
               std::none_of(listing.continuations.begin(), listing.continuations.end(),
                            [&line](const std::string& start) { return StartsWith(line, start); })) {
      ++item;
    }
    items.push_back(item);
  }
  return items;
}

// How many lines `a` and `b` begin with, and then how many of the rest they
// end with.
std::pair<size_t, size_t> CommonEnds(const std::vector<std::string>& a,
                                     const std::vector<std::string>& b) {
  size_t begin = 0;
  while (begin < a.size() && begin < b.size() && a[begin] == b[begin]) ++begin;
  size_t end = 0;
  while (begin + end < a.size() && begin + end < b.size() &&
         a[a.size() - 1 - end] == b[b.size() - 1 - end]) {
    ++end;
  }
  return {begin, end};
}

std::string Joined(const std::vector<std::string>& lines, size_t from, size_t to) {
  std::string text;
  for (size_t at = from; at < to; ++at) text += lines[at];
  return text;
}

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

bool IsListing(int step) { return ListingOf(step) != nullptr; }

bool MayGoWhole(int step) { return ListingOf(step)->mayGoWhole; }

std::optional<ItemChange> ChangedItems(int step, const std::string& text,
                                       const std::string& clean) {
  if (text == clean) return std::nullopt;
  const std::vector<std::string> cleanLines = LinesOf(clean);
  const std::vector<std::string> lines = LinesOf(text);
  const std::vector<int> items = ItemsOfLines(*ListingOf(step), cleanLines);
  const auto [begin, end] = CommonEnds(cleanLines, lines);
  ItemChange change;
  change.items = items.empty() ? 0 : items.back() + 1;
  if (begin + end == cleanLines.size()) {
    // Lines added only: they go on the item above.
    change.first = change.last = begin == 0 ? -1 : items[begin - 1];
  } else {
    change.first = items[begin];
    change.last = items[cleanLines.size() - end - 1];
  }
  change.changed = Joined(lines, begin, lines.size() - end);
  return change;
}

std::string ChangedPart(const std::string& text, const std::string& clean, size_t context) {
  const std::vector<std::string> lines = LinesOf(text);
  const auto [begin, end] = CommonEnds(LinesOf(clean), lines);
  return Joined(lines, begin - std::min(begin, context),
                lines.size() - end + std::min(end, context));
}

Reach ReachOf(const Gathering& clean, uint64_t call) {
  for (const WideCall& wide : kWideCalls) {
    if (IsCallAt(wide.at, clean, call)) return wide.reach;
  }
  return Reach::kOneItem;
}

bool LosesLinesOnly(const std::string& text, const std::string& clean) {
  const std::vector<std::string> lines = LinesOf(text);
  const std::vector<std::string> cleanLines = LinesOf(clean);
  size_t kept = 0;
  for (const std::string& line : cleanLines) {
    if (kept < lines.size() && lines[kept] == line) ++kept;
  }
  return kept == lines.size();
}

}  // namespace fault_sweep
