#include "triage/records/disk_record.h"

#include "triage/layout/report_texts.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

constexpr size_t Length(const char* text) { return std::char_traits<char>::length(text); }

}  // namespace

std::optional<DiskRecord> ParseDiskLine(std::string_view line) {
  if (!StartsWith(line, kDiskPrefix)) return std::nullopt;
  const size_t sizeAt = line.find(kDiskSize);
  const size_t freeAt = line.find(kDiskFree);
  if (sizeAt == std::string_view::npos || freeAt == std::string_view::npos) return std::nullopt;
  const auto size = LeadingNumber(line.substr(sizeAt + Length(kDiskSize)));
  const auto free = LeadingNumber(line.substr(freeAt + Length(kDiskFree)));
  if (!size || !free) return std::nullopt;
  const size_t rootAt = Length(kDiskPrefix);
  DiskRecord record;
  record.drive = Trim(line.substr(rootAt, sizeAt > rootAt ? sizeAt - rootAt : 0));
  record.sizeMegabytes = *size;
  record.freeMegabytes = *free;
  return record;
}

std::optional<long long> ParseRamTotal(std::string_view line) {
  if (!StartsWith(line, kRamTotalPrefix)) return std::nullopt;
  return LeadingNumber(line.substr(Length(kRamTotalPrefix)));
}

}  // namespace triage
