#include "sections/logical_disks/logical_disks_section.h"

#include "machines/machine_fixture.h"
#include "platform/fake/fake_drives.h"

namespace {

using platform::DiskSpace;

class LogicalDisksSectionTest : public MachineTest {};

TEST_F(LogicalDisksSectionTest, OnlyDriveCEndsInAnEmptyLine) {
  fake::Drives().Add("C:\\", platform::kDriveFixed,
                     DiskSpace{10ull << 30, 250059350016ull, 100ull << 30});
  EXPECT_EQ(sections::logical_disks::Section(),
            "*** Logical Disks *** \r\n"
            "HDD c:\\  -> Size: 238475 MB  Free: 102400 MB\r\n"
            "\r\n");
}

TEST_F(LogicalDisksSectionTest, ListsFixedDrivesOnlyRoundedDown) {
  fake::Drives().Add("c:\\", platform::kDriveFixed, DiskSpace{0, 2097151, 1048575});
  fake::Drives().Add("d:\\", platform::kDriveRemovable, DiskSpace{1, 1 << 30, 1 << 30});
  fake::Drives().Add("e:\\", platform::kDriveRemote, DiskSpace{1, 1 << 30, 1 << 30});
  fake::Drives().Add("f:\\", platform::kDriveCdRom, DiskSpace{1, 1 << 30, 1 << 30});
  fake::Drives().Add("g:\\", platform::kDriveRamDisk, DiskSpace{1, 1 << 30, 1 << 30});
  // A fixed drive whose free-space query fails is left out without a word.
  fake::Drives().Add("h:\\", platform::kDriveFixed, std::nullopt);
  fake::Drives().Add("z:\\", platform::kDriveFixed, DiskSpace{0, 1048576, 1048576});
  fake::Drives().Add("a:\\", platform::kDriveFixed, DiskSpace{1, 1 << 30, 1 << 30});
  EXPECT_EQ(sections::logical_disks::Section(),
            "*** Logical Disks *** \r\n"
            "HDD c:\\  -> Size: 1 MB  Free: 0 MB\r\n"
            "HDD z:\\  -> Size: 1 MB  Free: 1 MB\r\n"
            "\r\n");
}

TEST_F(LogicalDisksSectionTest, FreeIsTheDiskFreeSpaceNotTheCallersShare) {
  fake::Drives().Add("c:\\", platform::kDriveFixed, DiskSpace{5ull << 20, 40ull << 20, 30ull << 20});
  EXPECT_EQ(sections::logical_disks::Section(),
            "*** Logical Disks *** \r\n"
            "HDD c:\\  -> Size: 40 MB  Free: 30 MB\r\n"
            "\r\n");
}

TEST_F(LogicalDisksSectionTest, ExaminesLettersCToZInLowerCase) {
  EXPECT_EQ(sections::logical_disks::Section(), "*** Logical Disks *** \r\n\r\n");
  std::vector<std::string> expected;
  for (char letter = 'c'; letter <= 'z'; ++letter) expected.push_back(std::string(1, letter) + ":\\");
  EXPECT_EQ(fake::Drives().typeQueries, expected);
}

}  // namespace
