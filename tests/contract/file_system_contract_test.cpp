// What the file-data and folder-search areas promise, run against the fake
// machine in the unit tests and against Windows in the platform tests.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "contract/files_stage.h"
#include "platform/file_system.h"
#include "platform/files.h"
#include "platform/folder_search.h"
#include "platform/mapped_files.h"

namespace {

class FileSystemContract : public ::testing::Test {
 protected:
  void SetUp() override { stage_ = contract::StageFiles(); }
  void TearDown() override { stage_.reset(); }

  std::string Path(const std::string& name) const { return stage_->Folder() + "\\" + name; }

  // Every name a search of `pattern` gives.
  static std::set<std::string> Found(const std::string& pattern) {
    platform::Result<std::unique_ptr<platform::FolderSearch>> search =
        platform::GetFolderSearches().FindFirst(pattern);
    std::set<std::string> names;
    if (!search) return names;
    for (;;) {
      names.insert((*search)->Entry().name);
      const platform::Status next = (*search)->Next();
      if (next) continue;
      // A search ends by running out of entries, not by failing.
      EXPECT_EQ(next.error(), platform::kErrorNoMoreFiles) << pattern;
      return names;
    }
  }

  std::unique_ptr<contract::FilesStage> stage_;
  platform::FileSystem& files_ = platform::GetFileSystem();
};

std::string Bytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 + 7);
  return bytes;
}

TEST_F(FileSystemContract, AttributesTellFilesFromFoldersAndMissingPaths) {
  stage_->AddFile("crash.dmp", "MDMP");
  stage_->AddFolder("sub");
  const platform::Result<uint32_t> file = files_.Attributes(Path("crash.dmp"));
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(*file & platform::kFileAttributeDirectory, 0u);
  const platform::Result<uint32_t> folder = files_.Attributes(Path("sub"));
  ASSERT_TRUE(folder.ok());
  EXPECT_NE(*folder & platform::kFileAttributeDirectory, 0u);
  EXPECT_FALSE(files_.Attributes(Path("absent.dll")).ok());
  EXPECT_FALSE(files_.AttributeData(Path("absent.dll")).ok());
  EXPECT_FALSE(files_.OpenForReading(Path("absent.dll")).ok());
}

TEST_F(FileSystemContract, ARunOfSeparatorsNamesTheSamePath) {
  stage_->AddFile("crash.dmp", "MDMP");
  EXPECT_TRUE(files_.Attributes(stage_->Folder() + "\\\\crash.dmp").ok());
  EXPECT_EQ(Found(stage_->Folder() + "\\\\*.dmp"), (std::set<std::string>{"crash.dmp"}));
}

TEST_F(FileSystemContract, SizesAndBytesInPiecesOfTheAskedSize) {
  for (const size_t size : {0u, 1u, 16383u, 16384u, 16385u, 40000u}) {
    const std::string name = "file" + std::to_string(size) + ".bin";
    stage_->AddFile(name, Bytes(size));
    const platform::Result<platform::FileAttributeData> data = files_.AttributeData(Path(name));
    ASSERT_TRUE(data.ok()) << size;
    EXPECT_EQ(data->size, size);

    platform::Result<std::unique_ptr<platform::FileReader>> reader =
        files_.OpenForReading(Path(name));
    ASSERT_TRUE(reader.ok()) << size;
    std::string read;
    uint8_t piece[16384];
    for (;;) {
      const platform::Result<size_t> got = (*reader)->Read(piece, sizeof piece);
      ASSERT_TRUE(got.ok()) << size;
      if (*got == 0) break;
      ASSERT_LE(*got, sizeof piece);
      read.append(reinterpret_cast<const char*>(piece), *got);
    }
    EXPECT_EQ(read, Bytes(size)) << size;
  }
}

TEST_F(FileSystemContract, ASearchGivesTheDotEntriesAndWhatMatches) {
  stage_->AddFile("a.dmp", "1");
  stage_->AddFile("b.DMP", "2");
  stage_->AddFile("notes.txt", "3");
  stage_->AddFolder("old");
  EXPECT_EQ(Found(Path("*")), (std::set<std::string>{".", "..", "a.dmp", "b.DMP", "notes.txt",
                                                     "old"}));
  EXPECT_EQ(Found(Path("*.dmp")), (std::set<std::string>{"a.dmp", "b.DMP"}));
  EXPECT_FALSE(platform::GetFolderSearches().FindFirst(Path("*.xyz")).ok());
  EXPECT_FALSE(platform::GetFolderSearches().FindFirst(Path("absent\\*")).ok());
}

// Windows promises no order (NTFS happens to give names sorted, FAT in the
// order of creation; the fake gives the entry added last first): a reader
// may count only on every entry coming exactly once.
TEST_F(FileSystemContract, ASearchGivesEveryEntryOnceInNoPromisedOrder) {
  for (const char* name : {"c.dmp", "a.dmp", "b.dmp"}) stage_->AddFile(name, "MDMP");
  std::multiset<std::string> names;
  platform::Result<std::unique_ptr<platform::FolderSearch>> search =
      platform::GetFolderSearches().FindFirst(Path("*.dmp"));
  ASSERT_TRUE(search.ok());
  do {
    names.insert((*search)->Entry().name);
  } while ((*search)->Next());
  EXPECT_EQ(names, (std::multiset<std::string>{"a.dmp", "b.dmp", "c.dmp"}));
}

// What one area writes, the others find: there is one file system.
TEST_F(FileSystemContract, AFileWrittenWholeIsThereForSearchesAndReaders) {
  ASSERT_TRUE(platform::GetFiles().WriteAll(Path("written.log"), "four"));
  EXPECT_EQ(Found(Path("*.log")), (std::set<std::string>{"written.log"}));
  const platform::Result<platform::FileAttributeData> data = files_.AttributeData(Path("written.log"));
  ASSERT_TRUE(data.ok());
  EXPECT_EQ(data->size, 4u);
  EXPECT_TRUE(platform::GetMappedFiles().MapReadOnly(Path("written.log")));
  ASSERT_TRUE(platform::GetFiles().Remove(Path("written.log")));
  EXPECT_FALSE(files_.Attributes(Path("written.log")).ok());
  EXPECT_FALSE(platform::GetFolderSearches().FindFirst(Path("*.log")).ok());
}

TEST_F(FileSystemContract, APatternPastThePathLimitIsRefusedWhole) {
  const std::string pattern = Path(std::string(platform::kMaxPath, 'x') + "\\*");
  const auto search = platform::GetFolderSearches().FindFirst(pattern);
  ASSERT_FALSE(search.ok());
  EXPECT_EQ(search.error(), platform::kErrorFilenameExcedRange);
}

TEST_F(FileSystemContract, AFileTimeAsCalendarTime) {
  // 116444736000000000 is 1 January 1970 00:00:00; one day and 3723 s on.
  const platform::FileTime time{116444736000000000ull + (86400ull + 3723ull) * 10000000ull};
  const platform::Result<platform::CalendarTime> utc = files_.ToCalendar(time);
  ASSERT_TRUE(utc.ok());
  EXPECT_EQ(utc->year, 1970);
  EXPECT_EQ(utc->month, 1);
  EXPECT_EQ(utc->day, 2);
  EXPECT_EQ(utc->hour, 1);
  EXPECT_EQ(utc->minute, 2);
  EXPECT_EQ(utc->second, 3);
}

}  // namespace
