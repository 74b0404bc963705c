// The running-processes section on a scanner PC: the product, a system
// process the program may not open, and the program itself.
#include <gtest/gtest.h>

#include "machines/machine_fixture.h"
#include "platform/fake/fake_process_snapshots.h"
#include "platform/fake/fake_process_status.h"
#include "sections/processes/running_processes.h"

namespace {

using sections::processes::ListRunningProcesses;

class RunningProcessesTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fake::FakeProcessSnapshots& snapshots = fake::ProcessSnapshots();
    snapshots.processes = {{4, 120, "System"},
                           {1200, 37, "Lumora.exe"},
                           {3344, 3, "diagsnap.exe"}};
    snapshots.modulePaths[1200] = "C:\\Program Files\\KORAVEL\\Lumora II\\Lumora.exe";
    snapshots.modulePaths[3344] = "C:\\KORAVEL\\Service Tools\\diagsnap.exe";
    fake::FakeProcessStatus& status = fake::ProcessStatus();
    status.processes[1200] = {platform::ProcessMemory{254 * 1048576 + 5, 301 * 1048576}, 812u, 95,
                              340, std::string("C:\\Program Files\\KORAVEL\\Lumora II\\Lumora.exe")};
    status.processes[3344] = {platform::ProcessMemory{6 * 1024 + 100, 7 * 1024}, 64u, 12, 20,
                              std::string("C:\\KORAVEL\\Service Tools\\diagsnap.exe")};
    status.ids = std::vector<uint32_t>{4, 1200, 3344};
  }

  static std::string Golden() {
    return "*** Running Processes ***\r\n\r\n"
           "System\r\n^\tThreads:   120; \r\n"
           "C:\\Program Files\\KORAVEL\\Lumora II\\Lumora.exe\r\n"
           "^ Mem:   254 MB; \tPeak Mem:   301 MB; \tHandles:   812; \tUser Obj:    95; "
           "\tGDI Obj:   340; \tThreads:    37; \r\n"
           "C:\\KORAVEL\\Service Tools\\diagsnap.exe\r\n"
           "^ Mem:     6 KB; \tPeak Mem:     7 KB; \tHandles:    64; \tUser Obj:    12; "
           "\tGDI Obj:    20; \tThreads:     3; \r\n";
  }

  static std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }
};

TEST_F(RunningProcessesTest, ScannerPc) {
  EXPECT_EQ(ListRunningProcesses(), Golden());
  EXPECT_EQ(fake::ProcessStatus().openProcesses, 0);
}

TEST_F(RunningProcessesTest, WorkingSetUnits) {
  const struct {
    uint32_t bytes;
    const char* shown;
  } kCases[] = {
      {1048575, "Mem:  1023 KB; "},
      {1048576, "Mem:     1 MB; "},
      {1023, "Mem:  1023 B; "},
      {0, "Mem:     0 B; "},
      {3221225472u, "Mem:  3072 MB; "},  // above 2 GiB: unsigned
      {4294967295u, "Mem:  4095 MB; "},
  };
  for (const auto& entry : kCases) {
    fake::ProcessStatus().processes[1200].memory = platform::ProcessMemory{entry.bytes, entry.bytes};
    const std::string text = ListRunningProcesses();
    EXPECT_NE(text.find(std::string("^ ") + entry.shown + "\tPeak " + entry.shown), std::string::npos)
        << entry.bytes << "\n" << text;
  }
}

TEST_F(RunningProcessesTest, AShortModulePathGivesTheExecutableName) {
  fake::ProcessSnapshots().modulePaths[1200] = "C:\\";
  EXPECT_EQ(ListRunningProcesses(),
            Replace(Golden(), "C:\\Program Files\\KORAVEL\\Lumora II\\Lumora.exe\r\n", "Lumora.exe\r\n"));
}

TEST_F(RunningProcessesTest, TheModulePathNeedsFourCharacters) {
  const struct {
    const char* path;
    const char* shown;
  } kCases[] = {
      {"C:\\", "Lumora.exe"},  // 3 characters
      {"C:\\a", "C:\\a"},     // 4
      {"C:\\ab", "C:\\ab"},   // 5
      {"", "Lumora.exe"},
  };
  for (const auto& entry : kCases) {
    fake::ProcessSnapshots().modulePaths[1200] = entry.path;
    EXPECT_EQ(ListRunningProcesses(),
              Replace(Golden(), "C:\\Program Files\\KORAVEL\\Lumora II\\Lumora.exe\r\n",
                      std::string(entry.shown) + "\r\n"))
        << entry.path;
  }
}

TEST_F(RunningProcessesTest, AProcessWithoutMemoryCountersShowsOnlyItsThreads) {
  fake::ProcessStatus().processes[1200].memory.reset();
  EXPECT_EQ(ListRunningProcesses(),
            Replace(Golden(),
                    "^ Mem:   254 MB; \tPeak Mem:   301 MB; \tHandles:   812; \tUser Obj:    95; "
                    "\tGDI Obj:   340; \tThreads:    37; ",
                    "^\tThreads:    37; "));
  EXPECT_EQ(fake::ProcessStatus().openProcesses, 0);
}

TEST_F(RunningProcessesTest, AFailedHandleCountShowsZero) {
  fake::ProcessStatus().processes[1200].handles.reset();
  EXPECT_EQ(ListRunningProcesses(), Replace(Golden(), "Handles:   812", "Handles:     0"));
}

TEST_F(RunningProcessesTest, WithoutASnapshotTheIdListGivesPathsOnly) {
  fake::ProcessSnapshots().snapshotFails = true;
  EXPECT_EQ(ListRunningProcesses(),
            "*** Running Processes ***\r\n\r\n"
            "C:\\Program Files\\KORAVEL\\Lumora II\\Lumora.exe\r\n"
            "C:\\KORAVEL\\Service Tools\\diagsnap.exe\r\n");
  EXPECT_EQ(fake::ProcessStatus().openProcesses, 0);
}

TEST_F(RunningProcessesTest, AnEmptySnapshotAlsoFallsBack) {
  fake::ProcessSnapshots().processes.clear();
  EXPECT_EQ(ListRunningProcesses().find("*** Running Processes ***\r\n\r\nC:\\Program Files"), 0u);
}

TEST_F(RunningProcessesTest, WithNeitherListThereIsNoSectionAtAll) {
  fake::ProcessSnapshots().snapshotFails = true;
  fake::ProcessStatus().ids.reset();
  EXPECT_EQ(ListRunningProcesses(), "");
}

TEST_F(RunningProcessesTest, RunningOutOfMemoryKeepsTheEntriesMadeSoFar) {
  fake::ProcessStatus().outOfMemoryAt = 3344;
  const std::string golden = Golden();
  EXPECT_EQ(ListRunningProcesses(), golden.substr(0, golden.find("\r\n^ Mem:     6 KB")));
  fake::ProcessSnapshots().snapshotFails = true;
  EXPECT_EQ(ListRunningProcesses(),
            "*** Running Processes ***\r\n\r\n"
            "C:\\Program Files\\KORAVEL\\Lumora II\\Lumora.exe\r\n");
  EXPECT_EQ(fake::ProcessStatus().openProcesses, 0);
}

TEST_F(RunningProcessesTest, TheIdListStopsAt1024) {
  fake::ProcessSnapshots().snapshotFails = true;
  std::vector<uint32_t> ids;
  for (uint32_t id = 1; id <= 1500; ++id) {
    ids.push_back(id);
    fake::ProcessStatus().processes[id].firstModule = "C:\\p\\" + std::to_string(id) + ".exe";
  }
  fake::ProcessStatus().ids = ids;
  const std::string text = ListRunningProcesses();
  EXPECT_NE(text.find("C:\\p\\1024.exe\r\n"), std::string::npos);
  EXPECT_EQ(text.find("C:\\p\\1025.exe"), std::string::npos);
}

}  // namespace
