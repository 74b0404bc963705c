#include "sections/memory/memory_section.h"

#include "machines/machine_fixture.h"
#include "platform/fake/fake_memory_status.h"

using sections::memory::MegabytesRoundedUp;

namespace {

class MemorySectionTest : public MachineTest {};

TEST_F(MemorySectionTest, PartMegabytesCountAsWholeOnes) {
  const struct {
    uint64_t bytes;
    int64_t megabytes;
  } cases[] = {
      {0, 0},
      {1, 1},
      {1048575, 1},
      {1048576, 1},
      {1048577, 2},
      {8589934592ull, 8192},
      {8589934593ull, 8193},
      // Beyond 2^31 MB: still the right number, not a wrapped one.
      {1ull << 52, 1ll << 32},
  };
  for (const auto& c : cases) EXPECT_EQ(MegabytesRoundedUp(c.bytes), c.megabytes) << c.bytes;
}

TEST_F(MemorySectionTest, ShowsPhysicalMemoryAndCommitLimit) {
  fake::Memory().status = {8589934593ull, 3221225472ull, 17179869184ull, 1048577};
  EXPECT_EQ(sections::memory::Section(),
            "*** Memory ***\r\n"
            "RAM Total: 8193 MB\r\n"
            "RAM Free: 3072 MB\r\n"
            "RAM + swap Total: 16384 MB\r\n"
            "RAM + swap Free: 2 MB\r\n");
}

TEST_F(MemorySectionTest, FailedQueryShowsZeros) {
  fake::Memory().status = {8589934592ull, 1, 1, 1};
  fake::Memory().queryFails = true;
  EXPECT_EQ(sections::memory::Section(),
            "*** Memory ***\r\n"
            "RAM Total: 0 MB\r\n"
            "RAM Free: 0 MB\r\n"
            "RAM + swap Total: 0 MB\r\n"
            "RAM + swap Free: 0 MB\r\n");
}

}  // namespace
