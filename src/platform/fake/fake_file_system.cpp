#include "platform/fake/fake_file_system.h"

#include <algorithm>
#include <cstring>

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fake_wow64_redirection.h"
#include "platform/fake/fault_point.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { FileSystem() = FakeFileSystem(); });

constexpr uint64_t kTicksPerSecond = 10000000;
// Days from 1 January 1601 to 1 January 1970.
constexpr int64_t kDaysTo1970 = 134774;

// Days since 1 January 1970 of a civil date, and back.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

platform::CalendarTime CivilFromTicks(int64_t seconds) {
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const int64_t z = days - kDaysTo1970 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  platform::CalendarTime time;
  time.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  time.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  time.year = static_cast<int>(yoe + era * 400 + (time.month <= 2));
  time.hour = static_cast<int>(rest / 3600);
  time.minute = static_cast<int>(rest / 60 % 60);
  time.second = static_cast<int>(rest % 60);
  return time;
}

std::string ParentOf(const std::string& normalPath) {
  const size_t slash = normalPath.find_last_of('\\');
  return slash == std::string::npos ? std::string() : normalPath.substr(0, slash);
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '\\') path.pop_back();
  return path;
}

class FakeFileReader : public platform::FileReader {
 public:
  FakeFileReader(const FakeFileSystem::Entry& entry, FakeFileSystem& files)
      : entry_(entry), files_(files) {
    ++files_.openReaders;
  }
  ~FakeFileReader() override { --files_.openReaders; }

  platform::Result<size_t> Read(uint8_t* buffer, size_t capacity) override {
    files_.largestRead = std::max(files_.largestRead, capacity);
    if (CallFails("disk.Read")) return platform::Result<size_t>::Fail(kFaultReadFault);
    if (entry_.readFails) return platform::Result<size_t>::Fail(23);  // ERROR_CRC
    const size_t count = std::min(capacity, entry_.content.size() - offset_);
    std::memcpy(buffer, entry_.content.data() + offset_, count);
    offset_ += count;
    files_.bytesRead += count;
    return platform::Result<size_t>::Ok(count);
  }

 private:
  const FakeFileSystem::Entry& entry_;
  FakeFileSystem& files_;
  size_t offset_ = 0;
};

}  // namespace

std::string NormalFilePath(const std::string& path) {
  std::string normal;
  for (const char c : NormalPath(path)) {
    if (c == '\\' && !normal.empty() && normal.back() == '\\') continue;
    normal += c;
  }
  return normal;
}

platform::FileTime FileTimeOf(int year, int month, int day, int hour, int minute, int second) {
  const int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
  const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  return platform::FileTime{static_cast<uint64_t>(seconds) * kTicksPerSecond};
}

FakeFileSystem::Entry& FakeFileSystem::AddFolder(const std::string& path) {
  const std::string normal = WithoutTrailingSlash(NormalFilePath(path));
  const auto found = index_.find(normal);
  if (found != index_.end()) return entries_[found->second];
  const std::string parent = ParentOf(normal);
  // A drive ("c:") needs no entry of its own.
  if (!parent.empty() && parent.back() != ':') AddFolder(parent);
  entries_.push_back(Entry());
  entries_.back().path = WithoutTrailingSlash(path);
  entries_.back().attributes = platform::kFileAttributeDirectory;
  index_[normal] = entries_.size() - 1;
  return entries_.back();
}

FakeFileSystem::Entry& FakeFileSystem::AddFile(const std::string& path, const std::string& content) {
  const std::string normal = NormalFilePath(path);
  const auto found = index_.find(normal);
  if (found != index_.end()) {
    entries_[found->second].content = content;
    return entries_[found->second];
  }
  const std::string parent = ParentOf(normal);
  if (!parent.empty() && parent.back() != ':') AddFolder(parent);
  entries_.push_back(Entry());
  entries_.back().path = path;
  entries_.back().content = content;
  index_[normal] = entries_.size() - 1;
  return entries_.back();
}

std::string FakeFileSystem::Resolve(const std::string& path) const {
  std::string normal = WithoutTrailingSlash(NormalFilePath(path));
  // Junctions may lead into junctions; a loop ends here after enough rounds.
  for (int round = 0; round < 64; ++round) {
    bool replaced = false;
    for (const Entry& entry : entries_) {
      if (entry.junctionTo.empty()) continue;
      const std::string junction = NormalFilePath(entry.path);
      if (normal == junction || normal.rfind(junction + "\\", 0) == 0) {
        normal = WithoutTrailingSlash(NormalFilePath(entry.junctionTo)) + normal.substr(junction.size());
        replaced = true;
        break;
      }
    }
    if (!replaced) break;
  }
  return normal;
}

namespace {
bool Visible(const FakeFileSystem::Entry& entry) {
  const bool off = Wow64Redirection().off;
  if (entry.view == FakeFileSystem::View::kNativeOnly && !off) return false;
  if (entry.view == FakeFileSystem::View::kRedirectedOnly && off) return false;
  return true;
}
}  // namespace

const FakeFileSystem::Entry* FakeFileSystem::Find(const std::string& path) const {
  const auto found = index_.find(Resolve(path));
  if (found == index_.end()) return nullptr;
  const Entry& entry = entries_[found->second];
  return Visible(entry) ? &entry : nullptr;
}

std::vector<const FakeFileSystem::Entry*> FakeFileSystem::Children(const std::string& folder) const {
  const std::string normal = Resolve(folder);
  std::vector<const Entry*> children;
  for (const Entry& entry : entries_) {
    if (ParentOf(NormalFilePath(entry.path)) != normal) continue;
    if (Visible(entry)) children.push_back(&entry);
  }
  return children;
}

platform::Result<uint32_t> FakeFileSystem::Attributes(const std::string& path) {
  if (CallFails("disk.Attributes")) return platform::Result<uint32_t>::Fail(kFaultAccessDenied);
  const Entry* entry = Find(path);
  if (!entry) return platform::Result<uint32_t>::Fail(platform::kErrorPathNotFound);
  return platform::Result<uint32_t>::Ok(entry->attributes);
}

platform::Result<platform::FileAttributeData> FakeFileSystem::AttributeData(
    const std::string& path) {
  using DataResult = platform::Result<platform::FileAttributeData>;
  if (CallFails("disk.AttributeData")) return DataResult::Fail(kFaultAccessDenied);
  const Entry* entry = Find(path);
  if (!entry) return DataResult::Fail(platform::kErrorPathNotFound);
  if (entry->attributeDataFails) return DataResult::Fail(5);
  platform::FileAttributeData data;
  data.attributes = entry->attributes;
  data.creation = entry->creation;
  data.lastAccess = entry->lastWrite;
  data.lastWrite = entry->lastWrite;
  data.size = entry->size ? *entry->size : entry->content.size();
  return DataResult::Ok(data);
}

platform::Result<std::unique_ptr<platform::FileReader>> FakeFileSystem::OpenForReading(
    const std::string& path) {
  using ReaderResult = platform::Result<std::unique_ptr<platform::FileReader>>;
  if (CallFails("disk.OpenForReading")) return ReaderResult::Fail(kFaultAccessDenied);
  const Entry* entry = Find(path);
  if (!entry || (entry->attributes & platform::kFileAttributeDirectory)) {
    return ReaderResult::Fail(platform::kErrorPathNotFound);
  }
  if (entry->locked) return ReaderResult::Fail(platform::kErrorSharingViolation);
  ++opens[NormalFilePath(entry->path)];
  return ReaderResult::Ok(std::make_unique<FakeFileReader>(*entry, *this));
}

platform::Result<platform::CalendarTime> FakeFileSystem::ToCalendar(platform::FileTime time) {
  if (CallFails("time.ToCalendar")) return platform::Result<platform::CalendarTime>::Fail(kFaultInvalidParameter);
  return platform::Result<platform::CalendarTime>::Ok(
      CivilFromTicks(static_cast<int64_t>(time.ticks / kTicksPerSecond)));
}

platform::Result<platform::CalendarTime> FakeFileSystem::ToLocalCalendar(platform::FileTime time) {
  if (CallFails("time.ToLocalCalendar")) return platform::Result<platform::CalendarTime>::Fail(kFaultInvalidParameter);
  return platform::Result<platform::CalendarTime>::Ok(CivilFromTicks(
      static_cast<int64_t>(time.ticks / kTicksPerSecond) + localOffsetMinutes * 60));
}

FakeFileSystem& FileSystem() {
  static FakeFileSystem files;
  return files;
}

}  // namespace fake

platform::FileSystem& platform::GetFileSystem() { return fake::FileSystem(); }
