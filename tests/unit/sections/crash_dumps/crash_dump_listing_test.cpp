// Crash-dump folders listed on a scanner PC, with the engine's analysis of
// recent dumps.
#include <gtest/gtest.h>

#include "machines/machine_fixture.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_debugger_engine.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_folder_search.h"
#include "platform/fake/fake_shell_folders.h"
#include "sections/crash_dumps/crash_dump_listing.h"

namespace {

using sections::crash_dumps::CrashDumpListing;

constexpr char kMinidump[] = "C:\\Windows\\Minidump\\";

class CrashDumpListingTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fake::Clock().now = {2026, 3, 20, 14, 0, 0};
    fake::ShellFolders().folders[platform::kCsidlWindows] = "C:\\Windows";
    fake::FileStore().AddFolder("C:\\Windows\\Minidump");
  }

  // A dump created on that day of 2026 at 08:15:30 UTC. The listing prints
  // in search order, and the fake's search gives the entry added last first
  // (Windows promises no order), so a test adds its entries in the reverse
  // of the order its text shows.
  static void AddDump(const std::string& path, int day, int month = 3) {
    fake::FileStore().AddFile(path, "MDMP").creation = fake::FileTimeOf(2026, month, day, 8, 15, 30);
    fake::DebuggerEngine().AddDump(path);
  }

  std::string List(const std::string& folder, const std::string& pattern, bool kernel) {
    listing_.ListCrashDumps(folder, pattern, kernel);
    return listing_.TakeText();
  }

  static std::string Analysis(const std::string& dumpPath, const std::string& output) {
    return "--------------------\r\n" + dumpPath + "\r\n" + output + "--------------------\r\n";
  }

  CrashDumpListing listing_;
};

TEST_F(CrashDumpListingTest, MinidumpsOfThreeAndFortyDays) {
  AddDump("C:\\Windows\\Minidump\\020826-01.dmp", 8, 2);
  AddDump("C:\\Windows\\Minidump\\031726-01.dmp", 17);
  EXPECT_EQ(List(kMinidump, "*", true),
            "[D] C:\\Windows\\Minidump\\\r\n"
            " [F] 031726-01.dmp; 2026.03.17  08:15:30\r\n" +
                Analysis("C:\\Windows\\Minidump\\\\031726-01.dmp",
                         ".bugcheck output\r\nkp output\r\n") +
                " [F] 020826-01.dmp; 2026.02.08  08:15:30\r\n");
  const std::vector<std::string> expectedCalls = {
      "sink off",
      "execute .exepath+ C:\\Windows\\system32\\drivers\\",
      "execute .sympath+ C:\\Windows\\system32\\drivers\\",
      "open C:\\Windows\\Minidump\\\\031726-01.dmp",
      "wait",
      "sink on",
      "execute .bugcheck",
      "execute kp",
      "end"};
  EXPECT_EQ(fake::DebuggerEngine().calls, expectedCalls);
  EXPECT_EQ(fake::DebuggerEngine().openSessions, 0);
  EXPECT_EQ(fake::FolderSearches().openSearches, 0);
}

TEST_F(CrashDumpListingTest, OnlyDumpsYoungerThanThirtyDaysAreAnalysed) {
  // Today is 20 March: by months of 30 days 21 February is 29 days away and
  // 20 February 30; in the future likewise 19 and 20 April.
  const struct {
    int day;
    int month;
    bool analysed;
  } kCases[] = {{21, 2, true}, {20, 2, false}, {19, 4, true}, {20, 4, false}, {20, 3, true}};
  const auto name = [](int day, int month) {
    return std::to_string(month) + "-" + std::to_string(day) + ".dmp";
  };
  for (const auto& entry : kCases) {
    AddDump(kMinidump + name(entry.day, entry.month), entry.day, entry.month);
  }
  const std::string text = List(kMinidump, "*", true);
  for (const auto& entry : kCases) {
    const std::string dump = name(entry.day, entry.month);
    EXPECT_NE(text.find(" [F] " + dump + "; "), std::string::npos) << dump;
    EXPECT_EQ(text.find(std::string(kMinidump) + "\\" + dump + "\r\n") != std::string::npos,
              entry.analysed)
        << dump << "\n" << text;
  }
}

TEST_F(CrashDumpListingTest, UserDumpsGetTheThreadStackCommands) {
  AddDump("C:\\Dumps\\Lumora.exe.1200.dmp", 19);
  EXPECT_EQ(List("C:\\Dumps\\", "*", false),
            "[D] C:\\Dumps\\\r\n"
            " [F] Lumora.exe.1200.dmp; 2026.03.19  08:15:30\r\n" +
                Analysis("C:\\Dumps\\\\Lumora.exe.1200.dmp",
                         ".symopt+1 output\r\n.symopt+2 output\r\n.symopt-20 output\r\n"
                         ".symopt-40 output\r\n.symopt+400 output\r\n~#kb 100 output\r\n"));
}

TEST_F(CrashDumpListingTest, EngineLineFeedsBecomeCrLf) {
  AddDump("C:\\Windows\\Minidump\\a.dmp", 19);
  fake::DebuggerEngine().AddDump("C:\\Windows\\Minidump\\a.dmp").outputs["kp"] =
      "ChildEBP RetAddr\nnt!KeBugCheckEx\n\nend";
  const std::string text = List(kMinidump, "*", true);
  EXPECT_NE(text.find("ChildEBP RetAddr\r\nnt!KeBugCheckEx\r\n\r\nend--------------------\r\n"),
            std::string::npos)
      << text;
}

TEST_F(CrashDumpListingTest, NothingMatchingGivesNoTextAtAll) {
  fake::FileStore().AddFolder("C:\\Work");
  fake::FileStore().AddFile("C:\\Work\\diagsnap.log");
  EXPECT_EQ(List("C:\\Work\\", "*.dmp", false), "");
  EXPECT_EQ(List("C:\\NoSuchFolder\\", "*", false), "");
}

TEST_F(CrashDumpListingTest, ASubfolderIsListedWithDatesThenTheFolderAgain) {
  AddDump("C:\\Windows\\Minidump\\b.dmp", 1, 1);
  fake::FileStore().AddFile("C:\\Windows\\Minidump\\old\\a.dmp").creation =
      fake::FileTimeOf(2026, 3, 18, 1, 2, 3);
  EXPECT_EQ(List(kMinidump, "*", true),
            "[D] C:\\Windows\\Minidump\\\r\n"
            "[D] C:\\Windows\\Minidump\\\\old\\\r\n"
            " [F] a.dmp; 2026.03.18\r\n"
            "[D] C:\\Windows\\Minidump\\\r\n"
            " [F] b.dmp; 2026.01.01  08:15:30\r\n");
  // Files of a plain listing are never analysed.
  EXPECT_EQ(fake::DebuggerEngine().sessions, 0);
}

TEST_F(CrashDumpListingTest, ASubfolderThatCannotBeSearchedAddsNothing) {
  fake::FileStore().AddFile("C:\\Windows\\Minidump\\locked\\a.dmp");
  fake::FolderSearches().unsearchable.insert("c:\\windows\\minidump\\locked");
  EXPECT_EQ(List(kMinidump, "*", true),
            "[D] C:\\Windows\\Minidump\\\r\n[D] C:\\Windows\\Minidump\\\r\n");
}

TEST_F(CrashDumpListingTest, AnAnalysisThatCannotStartLeavesTheLineAlone) {
  AddDump("C:\\Windows\\Minidump\\b.dmp", 19);
  AddDump("C:\\Windows\\Minidump\\a.dmp", 19);
  const std::string expected =
      "[D] C:\\Windows\\Minidump\\\r\n"
      " [F] a.dmp; 2026.03.19  08:15:30\r\n"
      " [F] b.dmp; 2026.03.19  08:15:30\r\n";
  fake::DebuggerEngine().openFails = true;
  EXPECT_EQ(List(kMinidump, "*", true), expected);

  fake::DebuggerEngine().openFails = false;
  fake::DebuggerEngine().watchdogFails = true;
  EXPECT_EQ(List(kMinidump, "*", true), expected);
  EXPECT_EQ(fake::DebuggerEngine().openSessions, 0);

  fake::DebuggerEngine().watchdogFails = false;
  fake::DebuggerEngine().AddDump("C:\\Windows\\Minidump\\a.dmp").opens = false;
  fake::DebuggerEngine().AddDump("C:\\Windows\\Minidump\\b.dmp").waits = false;
  EXPECT_EQ(List(kMinidump, "*", true), expected);
  EXPECT_EQ(fake::DebuggerEngine().openSessions, 0);
}

TEST_F(CrashDumpListingTest, AHangingDumpIsInterruptedAndTheListingGoesOn) {
  AddDump("C:\\Windows\\Minidump\\b.dmp", 19);
  AddDump("C:\\Windows\\Minidump\\a.dmp", 19);
  fake::DebuggerEngine().AddDump("C:\\Windows\\Minidump\\a.dmp").hangsAt = "kp";
  EXPECT_EQ(List(kMinidump, "*", true),
            "[D] C:\\Windows\\Minidump\\\r\n"
            " [F] a.dmp; 2026.03.19  08:15:30\r\n"
            " [F] b.dmp; 2026.03.19  08:15:30\r\n" +
                Analysis("C:\\Windows\\Minidump\\\\b.dmp", ".bugcheck output\r\nkp output\r\n"));
  EXPECT_EQ(fake::DebuggerEngine().watchdogTimes, (std::vector<uint32_t>{180000, 180000}));
  EXPECT_EQ(fake::DebuggerEngine().openSessions, 0);
}

TEST_F(CrashDumpListingTest, AllAnalysesOfAReportShareTenMinutes) {
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    const std::string path = std::string("C:\\Windows\\Minidump\\") + name + ".dmp";
    AddDump(path, 19);
    fake::DebuggerEngine().AddDump(path).hangsAt = "wait";
  }
  const std::string text = List(kMinidump, "*", true);
  // Three minutes, three, three, the last one left, then nothing.
  EXPECT_EQ(fake::DebuggerEngine().watchdogTimes,
            (std::vector<uint32_t>{180000, 180000, 180000, 60000}));
  EXPECT_NE(text.find(" [F] e.dmp; "), std::string::npos);
  EXPECT_EQ(text.find("--------------------"), std::string::npos);
}

TEST_F(CrashDumpListingTest, AFolderPastThePathLimitIsNotListedNorCutShort) {
  const std::string folder = "C:\\" + std::string(300 - 4, 'd') + "\\";
  fake::FileStore().AddFile(folder + "x.dmp");
  EXPECT_EQ(List(folder, "*", false), "");
  listing_.ListFolder(folder);
  EXPECT_EQ(listing_.TakeText(), "");
  for (const std::string& pattern : fake::FolderSearches().patterns) {
    EXPECT_EQ(pattern, folder + "*");
  }
}

TEST_F(CrashDumpListingTest, AJunctionToItsParentStopsAtAFixedDepth) {
  fake::FileStore().AddFile("C:\\Tools\\crashdump\\a.dmp");
  fake::FileStore().AddFolder("C:\\Tools\\crashdump\\loop").junctionTo = "C:\\Tools\\crashdump";
  listing_.ListFolder("C:\\Tools\\crashdump\\");
  const std::string text = listing_.TakeText();
  size_t files = 0;
  for (size_t at = text.find(" [F] a.dmp"); at != std::string::npos;
       at = text.find(" [F] a.dmp", at + 1)) {
    ++files;
  }
  EXPECT_EQ(files, static_cast<size_t>(sections::crash_dumps::kMaxFolderDepth) + 1);
  EXPECT_EQ(files, 17u);  // the folder itself and 16 levels below it
  EXPECT_EQ(fake::FolderSearches().openSearches, 0);

  // A dump folder's walk goes as deep.
  fake::FileStore().AddFile("C:\\Windows\\Minidump\\b.txt");
  fake::FileStore().AddFolder("C:\\Windows\\Minidump\\loop").junctionTo = "C:\\Windows\\Minidump";
  const std::string dumps = List(kMinidump, "*", true);
  files = 0;
  for (size_t at = dumps.find(" [F] b.txt"); at != std::string::npos;
       at = dumps.find(" [F] b.txt", at + 1)) {
    ++files;
  }
  EXPECT_EQ(files, 17u);
  EXPECT_EQ(fake::FolderSearches().openSearches, 0);
}

TEST_F(CrashDumpListingTest, AFolderOfTenThousandFilesCompletes) {
  for (int i = 0; i < 10000; ++i) {
    fake::FileStore().AddFile("C:\\Tools\\crashdump\\f" + std::to_string(i) + ".txt").creation =
        fake::FileTimeOf(2025, 1, 1);
  }
  listing_.ListFolder("C:\\Tools\\crashdump\\");
  const std::string text = listing_.TakeText();
  EXPECT_NE(text.find(" [F] f9999.txt; 2025.01.01\r\n"), std::string::npos);
}

}  // namespace
