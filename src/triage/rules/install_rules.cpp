#include "triage/rules/install_rules.h"

#include "triage/finding/finding_codes.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

constexpr size_t kMissingKept = 64;

bool IsFrameLine(std::string_view trimmed) {
  return trimmed == kFilesGroupLine || trimmed == kFilesDriversLine ||
         trimmed == TrimRight(kDriversNotFound) || trimmed == TrimRight(kFilesVelnorNote);
}

}  // namespace

void InstallRules::Feed(const ScanLine& line) {
  switch (line.section) {
    case Section::kFiles:
      FilesLine(line);
      break;
    case Section::kRegistryClasses:
      classesSeen_ = true;
      // A class block: its label, its id, then its name and server as the
      // registry holds them, empty when the class is not registered.
      if (!Trim(line.text).empty() && !StartsWith(line.text, "***") &&
          !StartsWith(line.text, kClassLabelPrefix) && !StartsWith(line.text, "{"))
        classesRegistered_ = true;
      break;
    case Section::kInstalledSoftware:
      softwareSeen_ = true;
      if (line.text.find(kProductName) != std::string_view::npos) productListed_ = true;
      break;
    default:
      break;
  }
}

void InstallRules::FilesLine(const ScanLine& line) {
  filesTitle_ = line.title;
  const std::string_view trimmed = TrimRight(line.text);
  if (StartsWith(line.text, kDumpFolderPrefix)) inDumps_ = true;
  if (inDumps_) return;
  if (trimmed == TrimRight(kDriversNotFound)) {
    driversMissing_ = line.Quote();
    return;
  }
  if (trimmed.empty()) {
    betweenEntries_ = true;
    return;
  }
  if (betweenEntries_) {
    betweenEntries_ = false;
    if (IsFrameLine(trimmed) || StartsWith(line.text, "***")) {
      betweenEntries_ = true;
      return;
    }
    entry_ = line.Quote();
    return;
  }
  if (!entry_) return;
  if (trimmed == TrimRight(kFileNotFound)) {
    ++missingCount_;
    if (missing_.size() < kMissingKept) missing_.push_back({*entry_, line.Quote(), line.title});
  } else if (StartsWith(line.text, kFileSizePrefix)) {
    ++filesFound_;
  }
  if (Matches(line.text, kLoadFailed, Match::kContains) && pendingLoadFailures_.size() < kMissingKept)
    pendingLoadFailures_.push_back({*entry_, line.Quote(), line.title});
}

void InstallRules::Finish(FindingList& findings) {
  // Nothing of the product at all: no driver, no component, no program
  // file, no registered class and no uninstall entry.
  const bool notInstalled = driversMissing_ && missingCount_ > 0 && filesFound_ == 0 &&
                            !(softwareSeen_ && productListed_) &&
                            !(classesSeen_ && classesRegistered_);
  if (notInstalled) {
    std::vector<QuotedLine> lines{*driversMissing_};
    lines.push_back(missing_.front().path);
    lines.push_back(missing_.front().line);
    findings.Add(codes::kProductNotInstalled, Severity::kCritical, filesTitle_,
                 "The product is not installed: no driver file, none of its " +
                     std::to_string(missingCount_) +
                     " components, no registered class and no uninstall entry.",
                 std::move(lines));
  } else {
    if (driversMissing_)
      findings.Add(codes::kDriverMissing, Severity::kCritical, filesTitle_,
                   "No scanner driver file is installed (DRIVERS NOT FOUND).", {*driversMissing_});
    for (Missing& file : missing_) {
      std::string message = "A product component is missing: " + file.path.text + ".";
      findings.Add(codes::kFileMissing, Severity::kCritical, file.title, std::move(message),
                   {std::move(file.path), std::move(file.line)});
    }
  }
  for (Missing& file : pendingLoadFailures_) {
    std::string message = "A product component cannot be loaded: " + file.path.text + ".";
    findings.Add(codes::kFileLoadFailed, Severity::kCritical, file.title, std::move(message),
                 {std::move(file.path), std::move(file.line)});
  }
  missing_.clear();
  pendingLoadFailures_.clear();
}

}  // namespace triage
