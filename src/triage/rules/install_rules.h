// The product's installation as the files, registry classes and installed
// software sections show it: missing driver files and components, modules
// that do not load, and a product that is not installed at all, which is
// one finding rather than one per missing file.
#pragma once

#include <optional>
#include <vector>

#include "triage/finding/finding_list.h"
#include "triage/rules/scan_line.h"

namespace triage {

class InstallRules {
 public:
  void Feed(const ScanLine& line);
  void Finish(FindingList& findings);

 private:
  struct Missing {
    QuotedLine path;
    QuotedLine line;
    std::string title;
  };
  void FilesLine(const ScanLine& line);

  std::optional<QuotedLine> entry_;  // the path line of the file entry being read
  bool betweenEntries_ = true;
  bool inDumps_ = false;
  std::optional<QuotedLine> driversMissing_;
  std::string filesTitle_;
  std::vector<Missing> missing_;
  std::vector<Missing> pendingLoadFailures_;
  uint64_t missingCount_ = 0;
  uint64_t filesFound_ = 0;
  bool softwareSeen_ = false;
  bool productListed_ = false;
  bool classesSeen_ = false;
  bool classesRegistered_ = false;
};

}  // namespace triage
