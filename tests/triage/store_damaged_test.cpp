// --history reads stored rows as untrusted input: a store that another
// program or a damaged disk changed gives an error or the history, in
// bounded memory and output, never a run that grows without end.
#include <gtest/gtest.h>

#include <string>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_clock.h"
#include "triage/run_command.h"
#include "triage/store_files.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

// Far more than the history of two reports prints, far less than a reader
// that repeats itself.
constexpr size_t kOutputBound = 1 << 20;

using DamagedStoreTest = ScannerPcTest;

TEST_F(DamagedStoreTest, HistoryOfDamagedRowsStaysBounded) {
  const struct {
    const char* damage;
    int exitCode;  // 0: the history printed; 2: the damage said
  } cases[] = {
      {"UPDATE report_sections SET body = rtrim(body, char(10))", 0},
      {"UPDATE report_sections SET body = CAST(x'00410A0D42' AS BLOB) WHERE ordinal = 1", 0},
      {"UPDATE report_sections SET body = printf('%.*c', 50000000, 'x') WHERE ordinal = 2", 0},
      {"UPDATE findings SET text = printf('%.*c', 10000000, 'y')", 0},
      {"UPDATE report_sections SET section = 99 WHERE ordinal = 3", 2},
      {"UPDATE report_sections SET section = -1 WHERE ordinal = 3", 2},
      {"UPDATE report_sections SET first_line = -5", 2},
      {"UPDATE findings SET severity = 'fatal'", 2},
      {"UPDATE findings SET line = -1", 2},
      // Parts continue the section before them, and only one of their kind.
      {"UPDATE report_sections SET part = 1 WHERE ordinal = 0", 2},
      {"UPDATE report_sections SET part = 1 WHERE ordinal = 3", 2},
      {"UPDATE report_sections SET part = 1, section = (SELECT section FROM report_sections p "
       "WHERE p.report_id = report_sections.report_id AND p.ordinal = 2) WHERE ordinal = 3",
       0},
  };
  const std::string first = GatherWholeReport();
  fake::Clock().now = {2020, 4, 26, 9, 0, 0};
  ClearProbeProblem();
  const std::string later = GatherWholeReport();
  for (const auto& test : cases) {
    TempFolder folder;
    const std::string store = folder.Path("fleet.sqlite");
    ASSERT_EQ(RunCommand({"--store", store, folder.Write("a.log", first),
                          folder.Write("b.log", later)})
                  .exitCode,
              0);
    Sqlite(store).Execute(test.damage);
    ProgramRun run(folder.Path(""), {"--store", store, "--history", "A4:BB:6D:12:34:56"});
    EXPECT_EQ(run.Wait(), test.exitCode) << test.damage << "\n" << run.err();
    EXPECT_LT(run.out().size(), kOutputBound) << test.damage;
    if (test.exitCode == 2)
      EXPECT_NE(run.err().find("is damaged in the store"), std::string::npos) << run.err();
    else
      EXPECT_NE(run.out().find("2020-04-26 09:00:00"), std::string::npos) << test.damage;
  }
}

}  // namespace
}  // namespace triage_test
