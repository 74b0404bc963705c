// The file-data area over the machine's one file store (fake_file_store.h):
// attributes, times and bytes in pieces, with counters of what was read.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/fake/fake_file_store.h"
#include "platform/file_system.h"

namespace fake {

class FakeFileSystem : public platform::FileSystem {
 public:
  using Entry = FakeFileStore::Entry;
  using View = FakeFileStore::View;

  platform::Result<uint32_t> Attributes(const std::string& path) override;
  platform::Result<platform::FileAttributeData> AttributeData(const std::string& path) override;
  platform::Result<std::unique_ptr<platform::FileReader>> OpenForReading(
      const std::string& path) override;
  platform::Result<platform::CalendarTime> ToCalendar(platform::FileTime time) override;
  platform::Result<platform::CalendarTime> ToLocalCalendar(platform::FileTime time) override;

  // Local time is UTC plus this.
  int localOffsetMinutes = 60;
  // Readers open now: each must be closed again.
  int openReaders = 0;
  // The largest piece asked of a reader, and all bytes read.
  size_t largestRead = 0;
  uint64_t bytesRead = 0;
  // Times each file was opened for reading, by its normal path.
  std::map<std::string, int> opens;
};

FakeFileSystem& FileSystem();

}  // namespace fake
