#include "platform/fake/fake_file_system.h"

#include <algorithm>
#include <cstring>

#include "platform/civil_time.h"
#include "platform/fake/fake_reset.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { FileSystem() = FakeFileSystem(); });

class FakeFileReader : public platform::FileReader {
 public:
  FakeFileReader(const FakeFileStore::Entry& entry, FakeFileSystem& files)
      : entry_(entry), files_(files) {
    ++files_.openReaders;
  }
  ~FakeFileReader() override { --files_.openReaders; }

  platform::Result<size_t> Read(uint8_t* buffer, size_t capacity) override {
    files_.largestRead = std::max(files_.largestRead, capacity);
    if (entry_.readFails) return platform::Result<size_t>::Fail(platform::kErrorCrc);
    const size_t count = std::min(capacity, entry_.content.size() - std::min(offset_, entry_.content.size()));
    std::memcpy(buffer, entry_.content.data() + offset_, count);
    offset_ += count;
    files_.bytesRead += count;
    return platform::Result<size_t>::Ok(count);
  }

 private:
  const FakeFileStore::Entry& entry_;
  FakeFileSystem& files_;
  size_t offset_ = 0;
};

platform::CalendarTime CalendarOf(platform::FileTime time, int64_t offsetSeconds) {
  const int64_t seconds =
      static_cast<int64_t>(time.ticks / platform::kFileTicksPerSecond) -
      static_cast<int64_t>(platform::kFileTimeOf1970 / platform::kFileTicksPerSecond);
  return platform::CivilFromSeconds(seconds + offsetSeconds);
}

}  // namespace

platform::Result<uint32_t> FakeFileSystem::Attributes(const std::string& path) {
  const Entry* entry = FileStore().Find(path);
  if (!entry) return platform::Result<uint32_t>::Fail(platform::kErrorPathNotFound);
  return platform::Result<uint32_t>::Ok(entry->attributes);
}

platform::Result<platform::FileAttributeData> FakeFileSystem::AttributeData(
    const std::string& path) {
  using DataResult = platform::Result<platform::FileAttributeData>;
  const Entry* entry = FileStore().Find(path);
  if (!entry) return DataResult::Fail(platform::kErrorPathNotFound);
  if (entry->attributeDataFails) return DataResult::Fail(platform::kErrorAccessDenied);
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
  const Entry* entry = FileStore().Find(path);
  if (!entry || entry->IsFolder()) return ReaderResult::Fail(platform::kErrorPathNotFound);
  if (entry->locked) return ReaderResult::Fail(platform::kErrorSharingViolation);
  ++opens[NormalFilePath(entry->path)];
  return ReaderResult::Ok(std::make_unique<FakeFileReader>(*entry, *this));
}

platform::Result<platform::CalendarTime> FakeFileSystem::ToCalendar(platform::FileTime time) {
  return platform::Result<platform::CalendarTime>::Ok(CalendarOf(time, 0));
}

platform::Result<platform::CalendarTime> FakeFileSystem::ToLocalCalendar(platform::FileTime time) {
  return platform::Result<platform::CalendarTime>::Ok(CalendarOf(time, localOffsetMinutes * 60));
}

FakeFileSystem& FileSystem() {
  static FakeFileSystem files;
  return files;
}

}  // namespace fake

platform::FileSystem& platform::GetFileSystem() { return fake::FileSystem(); }
