// The pieces the comparison of two reports is built of: a section's lines
// with their numbers, and the lines of one list that the other lacks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "triage/diff/report_diff.h"

namespace triage {

// A view of a line the caller keeps (a report section's), trailing blanks
// removed.
struct NumberedLine {
  std::string_view text;
  uint64_t number = 0;
};
using Lines = std::vector<NumberedLine>;

// a minus b, as multisets, in the order of a: linear, by hashing.
Lines Minus(const Lines& a, const Lines& b);

// Files, devices and installed software compared entry by entry.
void DiffFiles(const std::string& title, const Lines& before, const Lines& after,
               std::vector<Change>& changes);
void DiffDevices(const std::string& title, const Lines& before, const Lines& after,
                 std::vector<Change>& changes);
void DiffSoftware(const std::string& title, const Lines& before, const Lines& after,
                  std::vector<Change>& changes);

}  // namespace triage
