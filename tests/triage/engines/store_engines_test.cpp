// The store on both engines from one table of cases: what is stored and
// read back, "already there", the schema's versions, many intakes at once;
// then what only a server does: roles, and a connection that goes away.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_clock.h"
#include "triage/engines/test_stores.h"
#include "triage/scan/triage.h"
#include "triage/store/report_store.h"
#include "triage/store/store_engine.h"
#include "triage/store_files.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

// The tables that hang on a report.
constexpr const char* kReportTables[] = {"findings", "product_files", "devices", "software",
                                         "events", "report_sections"};

class StoreEngineTest : public ScannerPcTest, public testing::WithParamInterface<Engine> {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    report_ = folder_.Write("diagsnap.log", GatherWholeReport());
    store_ = MakeTestStore(GetParam(), folder_);
    store_->Make();
  }
  ProgramRun Run(const std::vector<std::string>& args) { return ProgramRun(folder_.Path(""), args); }

  // Every table's row count, and the rows that belong to no report.
  std::string Counts(TestStore& store) {
    std::string counts = "reports " + store.One("SELECT count(*) FROM reports");
    for (const char* table : kReportTables) {
      counts += std::string(", ") + table + " " +
                store.One(std::string("SELECT count(*) FROM ") + table);
      const std::string orphans = store.One(std::string("SELECT count(*) FROM ") + table +
                                            " WHERE report_id NOT IN (SELECT id FROM reports)");
      if (orphans != "0") counts += " (" + orphans + " of no report)";
    }
    return counts;
  }

  TempFolder folder_;
  std::string report_;
  std::unique_ptr<TestStore> store_;
};

TEST_P(StoreEngineTest, AReportIsStoredOnceAndReadBackByHistoryAndSummary) {
  fake::Clock().now = {2020, 4, 26, 9, 0, 0};
  ClearProbeProblem();
  const std::string later = folder_.Write("later.log", GatherWholeReport());
  ProgramRun first = Run({"--store", store_->Argument(), later, report_});
  ASSERT_EQ(first.Wait(), 0) << first.err();
  EXPECT_NE(first.out().find(": 2 reports stored, 0 already there"), std::string::npos)
      << first.out();
  const std::string copy = folder_.Write("copy.log", ReadBytes(report_));
  ProgramRun again = Run({"--store", store_->Argument(), copy});
  EXPECT_EQ(again.Wait(), 0) << again.err();
  EXPECT_NE(again.out().find(": 0 reports stored, 1 already there"), std::string::npos)
      << again.out();
  EXPECT_EQ(store_->One("SELECT count(*) FROM findings WHERE report_id = (SELECT id FROM reports "
                        "WHERE file_name = '" + report_ + "')"),
            std::to_string(triage::TriageFile(report_, false).findings.size()));
  EXPECT_EQ(store_->One("SELECT pc FROM reports WHERE file_name = '" + report_ + "'"),
            "A4:BB:6D:12:34:56");

  // The engineer reads what the intake stored.
  ProgramRun history = Run({"--store", store_->Argument("engineer"), "--history", "A4:BB:6D:12:34:56"});
  ASSERT_EQ(history.Wait(), 0) << history.err();
  const size_t older = history.out().find("2020-04-24 08:46:30  " + report_);
  const size_t newer = history.out().find("2020-04-26 09:00:00  " + later);
  ASSERT_NE(older, std::string::npos) << history.out();
  ASSERT_NE(newer, std::string::npos) << history.out();
  EXPECT_LT(older, newer);
  EXPECT_NE(history.out().find("Status code (dec): 39", newer), std::string::npos) << history.out();

  // The probe's problem code is critical: 1, as the summary of files gives.
  ProgramRun summary = Run({"--store", store_->Argument("engineer"), "--summary"});
  ASSERT_EQ(summary.Wait(), 1) << summary.err();
  EXPECT_NE(summary.out().find("2 reports of 1 PCs"), std::string::npos) << summary.out();
  EXPECT_NE(summary.out().find(report_ + ":"), std::string::npos) << summary.out();
}

TEST_P(StoreEngineTest, ANewerStoreIsLeftUnchanged) {
  ProgramRun first = Run({"--store", store_->Argument(), report_});
  ASSERT_EQ(first.Wait(), 0) << first.err();
  store_->SetVersion(5);
  const std::string before = Counts(*store_);
  ClearProbeProblem();
  const std::string other = folder_.Write("other.log", GatherWholeReport());
  for (const char* role : {"intake", "store_owner"}) {
    std::vector<std::string> args = {"--store", store_->Argument(role), other};
    if (std::string(role) == "store_owner" && GetParam() == Engine::kPostgres)
      args.push_back("--migrate");
    ProgramRun run = Run(args);
    EXPECT_EQ(run.Wait(), 2) << role;
    EXPECT_NE(run.err().find("schema version 5, this program writes version 4 (a newer store); "
                             "it is left unchanged"),
              std::string::npos)
        << run.err();
  }
  EXPECT_EQ(Counts(*store_), before);
  EXPECT_EQ(store_->Version(), "5");
}

TEST_P(StoreEngineTest, AnOlderStoreIsBroughtUpToDate) {
  ProgramRun first = Run({"--store", store_->Argument(), report_});
  ASSERT_EQ(first.Wait(), 0) << first.err();
  // A store of version 1: no index of a report's rows by their report, and
  // each section's body in one row.
  for (const char* index : {"findings_by_report", "product_files_by_report", "devices_by_report",
                            "software_by_report", "events_by_report"})
    store_->Execute(std::string("DROP INDEX ") + index);
  store_->Execute("ALTER TABLE report_sections DROP COLUMN part");
  // Nor the mails reports arrived by.
  store_->Execute("DROP TABLE arrivals");
  store_->SetVersion(1);
  ClearProbeProblem();
  const std::string other = folder_.Write("other.log", GatherWholeReport());
  if (GetParam() == Engine::kPostgres) {
    // Only when the owner asks for it.
    ProgramRun intake = Run({"--store", store_->Argument(), other});
    EXPECT_EQ(intake.Wait(), 2);
    EXPECT_NE(intake.err().find("schema version 1, older than 4; the database's owner brings it "
                                "up to date with --migrate"),
              std::string::npos)
        << intake.err();
    EXPECT_EQ(store_->Version(), "1");
    ProgramRun owner = Run({"--store", store_->Argument("store_owner"), "--migrate"});
    EXPECT_EQ(owner.Wait(), 0) << owner.err();
  }
  ProgramRun run = Run({"--store", store_->Argument(), other});
  EXPECT_EQ(run.Wait(), 0) << run.err();
  EXPECT_EQ(store_->Version(), "4");
  EXPECT_TRUE(store_->HasIndex("findings_by_report"));
  EXPECT_TRUE(store_->HasIndex("arrivals_by_case"));
  EXPECT_TRUE(store_->HasIndex("events_by_report"));
  EXPECT_EQ(store_->One("SELECT count(*) FROM reports"), "2");
  // The rows stored before read as sections of one part.
  EXPECT_EQ(store_->One("SELECT count(*) FROM report_sections WHERE part != 0"), "0");
}

// Reports of their own bytes each: one product-log line more holds the
// report's number.
void WriteNumberedReport(const std::string& folder, const std::string& report, int number) {
  std::ofstream(folder + "/r" + std::to_string(number) + ".log", std::ios::binary)
      << report << "2020-04-22 14:03:10 Frame " << number << "\r\n";
}

// Four intakes over folders of 500 reports, each sharing half of its
// reports with the next: every report stored once, by one of them, and the
// store as one intake over all of them makes it.
TEST_P(StoreEngineTest, FourIntakesAtOnceStoreEachReportOnce) {
  constexpr int kFolders = 4, kPerFolder = 500, kReports = kFolders * kPerFolder / 2;
  const std::string report = ReadBytes(report_);
  std::vector<std::string> folders;
  for (int f = 0; f < kFolders; ++f) {
    folders.push_back(folder_.Path("in" + std::to_string(f)));
    std::filesystem::create_directories(folders.back());
    for (int r = f * kPerFolder / 2; r < f * kPerFolder / 2 + kPerFolder; ++r)
      WriteNumberedReport(folders.back(), report, r % kReports);
  }
  std::vector<std::unique_ptr<ProgramRun>> runs;
  for (int f = 0; f < kFolders; ++f)
    runs.push_back(std::make_unique<ProgramRun>(
        folder_.Path(""), std::vector<std::string>{"--store", store_->Argument(), folders[f]}));
  int stored = 0;
  for (auto& run : runs) {
    EXPECT_EQ(run->Wait(600), 0) << run->err();
    EXPECT_EQ(run->err(), "");
    stored += std::atoi(run->out().substr(run->out().find(": ") + 2).c_str());
  }
  EXPECT_EQ(stored, kReports);
  EXPECT_EQ(store_->One("SELECT count(DISTINCT digest) FROM reports"), std::to_string(kReports));

  TempFolder alone;
  auto single = MakeTestStore(GetParam(), alone);
  single->Make();
  ProgramRun one(folder_.Path(""), {"--store", single->Argument(), folders[0], folders[1],
                                    folders[2], folders[3]});
  ASSERT_EQ(one.Wait(600), 0) << one.err();
  EXPECT_EQ(Counts(*store_), Counts(*single));
  EXPECT_EQ(Counts(*store_).find("of no report"), std::string::npos) << Counts(*store_);
}

// A section of megabytes is written as it is read, in parts of its own
// lines; the store gives it back as the one section the report has.
TEST_P(StoreEngineTest, ALongSectionIsStoredInPartsAndReadBackWhole) {
  std::string text = ReadBytes(report_);
  for (int i = 0; i < 60000; ++i)
    text += "2020-04-22 14:03:10 Frame " + std::to_string(i) + " presented in 16.6 ms\r\n";
  const std::string path = folder_.Write("long.log", text);
  ProgramRun run = Run({"--store", store_->Argument(), path});
  ASSERT_EQ(run.Wait(), 0) << run.err();
  EXPECT_GE(std::stoi(store_->One("SELECT max(part) FROM report_sections")), 2);

  triage::ReportStore store(store_->Argument("engineer"), triage::ReportStore::Use::kRead);
  const auto reports = store.AllReports();
  ASSERT_EQ(reports.size(), 1u);
  const triage::TriageResult stored = store.ResultOf(reports[0].id);
  const triage::TriageResult read = triage::TriageFile(path, true);
  ASSERT_EQ(stored.sections.size(), read.sections.size());
  for (size_t s = 0; s < read.sections.size(); ++s) {
    const auto& want = read.sections[s];
    const auto& got = stored.sections[s];
    EXPECT_EQ(got.section, want.section) << s;
    EXPECT_EQ(got.title, want.title) << s;
    ASSERT_EQ(got.lines.size(), want.lines.size()) << want.title;
    for (size_t l = 0; l < want.lines.size(); ++l) {
      EXPECT_EQ(got.lines[l].number, want.lines[l].number) << want.title;
      const std::string& line = want.lines[l].text;
      // The store holds UTF-8; ASCII reads the same in either.
      if (std::all_of(line.begin(), line.end(), [](char c) { return (c & 0x80) == 0; })) {
        EXPECT_EQ(got.lines[l].text, line) << want.lines[l].number;
      }
    }
  }
}

// Statements are prepared once for a connection; one run again while its
// rows are still read gives each run its own rows.
TEST_P(StoreEngineTest, AStatementRunAgainWhileItsRowsAreReadGivesEachItsOwn) {
  ClearProbeProblem();
  const std::string other = folder_.Write("other.log", GatherWholeReport());
  ProgramRun run = Run({"--store", store_->Argument(), report_, other});
  ASSERT_EQ(run.Wait(), 0) << run.err();
  const auto engine = triage::OpenStoreEngine(store_->Argument("engineer"), {false, false});
  const char* sql = "SELECT id FROM reports WHERE id >= $1 ORDER BY id";
  std::vector<int64_t> ids;
  for (int round = 0; round < 2; ++round) {
    std::vector<std::string> pairs;
    const auto outer = engine->Run(sql, {int64_t{0}});
    while (outer->Next()) {
      const int64_t id = outer->Int(0);
      if (round == 0) ids.push_back(id);
      const auto inner = engine->Run(sql, {id});
      while (inner->Next()) pairs.push_back(std::to_string(id) + "-" + std::to_string(inner->Int(0)));
    }
    ASSERT_EQ(ids.size(), 2u);
    const std::string a = std::to_string(ids[0]), b = std::to_string(ids[1]);
    EXPECT_EQ(pairs, (std::vector<std::string>{a + "-" + a, a + "-" + b, b + "-" + b})) << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreEngineTest,
                         testing::Values(Engine::kSqlite, Engine::kPostgres),
                         [](const testing::TestParamInfo<Engine>& info) {
                           return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace
}  // namespace triage_test
