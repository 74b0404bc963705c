// Files and folders the test describes, with their sizes, times and bytes.
// Paths compare as Windows compares them (fake_names.h); a junction stands
// for the folder it points to.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace fake {

// A file path as Windows compares it: without regard to case, / and \ alike,
// and a run of separators taken as one.
std::string NormalFilePath(const std::string& path);

// The FILETIME of a UTC date and time.
platform::FileTime FileTimeOf(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);

class FakeFileSystem : public platform::FileSystem {
 public:
  // Which view of a 64-bit system's folders shows the entry to a 32-bit
  // program: with redirection on, off, or either.
  enum class View { kBoth, kNativeOnly, kRedirectedOnly };
  struct Entry {
    std::string path;
    uint32_t attributes = platform::kFileAttributeNormal;
    std::string content;
    std::optional<uint64_t> size;  // the size reported; the content's when unset
    platform::FileTime creation;
    platform::FileTime lastWrite;
    bool locked = false;              // opening for reading fails (sharing violation)
    bool readFails = false;           // opening succeeds, reading fails
    bool attributeDataFails = false;  // GetFileAttributesExA fails
    View view = View::kBoth;
    std::string junctionTo;  // a folder standing for another
  };

  // The file, with its folders; added if need be.
  Entry& AddFile(const std::string& path, const std::string& content = std::string());
  Entry& AddFolder(const std::string& path);
  // The entry at `path` as the program sees it now; null when there is none.
  const Entry* Find(const std::string& path) const;
  // The entries directly inside `folder`, in the order they were added.
  std::vector<const Entry*> Children(const std::string& folder) const;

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

 private:
  std::string Resolve(const std::string& path) const;
  std::deque<Entry> entries_;  // stays put while readers refer to it
  std::map<std::string, size_t> index_;  // by normal path
};

FakeFileSystem& FileSystem();

}  // namespace fake
