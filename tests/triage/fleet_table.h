// What the fleet tests share: edits of a gathered report, and the fleet
// table's rows as cells.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace triage_test {

// `text` with the first `from` replaced by `to`.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The probe with the serial string its descriptor may carry.
inline std::string WithProbeSerial(const std::string& report,
                                   const std::string& serial = "KV2-00417") {
  return Replaced(report, "Product[02]=Lumora II Probe; ",
                  "Product[02]=Lumora II Probe; SerialNumber[03]=" + serial + "; ");
}

// The table's rows, each cut into its cells (two blanks or more apart).
inline std::vector<std::vector<std::string>> Rows(const std::string& out) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    size_t at = 0;
    while (at < line.size()) {
      size_t end = line.find("  ", at);
      if (end == std::string::npos) end = line.size();
      cells.push_back(line.substr(at, end - at));
      at = line.find_first_not_of(' ', end);
      if (at == std::string::npos) break;
    }
    rows.push_back(cells);
  }
  return rows;
}

// Whether a row begins with `cells` (from its `first` cell on).
inline bool HasRow(const std::string& out, const std::vector<std::string>& cells,
                   size_t first = 0) {
  for (const auto& row : Rows(out)) {
    if (row.size() < first + cells.size()) continue;
    if (std::equal(cells.begin(), cells.end(), row.begin() + static_cast<long>(first))) return true;
  }
  return false;
}

}  // namespace triage_test
