// --store and --history on real SQLite files: what a report gives the
// store, reports known by their bytes, the store's mark and schema version,
// transactions that a killed run cannot leave half done, runs at the same
// time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_clock.h"
#include "triage/run_command.h"
#include "triage/scan/triage.h"
#include "triage/store_files.h"
#include "triage/temp_folder.h"
#include "triage/store/store_engine.h"

namespace triage_test {
namespace {

class StoreTest : public ScannerPcTest {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    report_ = folder_.Write("diagsnap.log", GatherWholeReport());
    store_ = folder_.Path("fleet.sqlite");
  }
  TempFolder folder_;
  std::string report_;
  std::string store_;
};

TEST_F(StoreTest, AReportGivesItsFindingsFilesDevicesSoftwareAndEvents) {
  const CommandRun run = RunCommand({"--store", store_, report_});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Sqlite db(store_);
  EXPECT_EQ(db.One("SELECT pc || ' | ' || report_date || ' | ' || os || ' | ' || product_version "
                   "FROM reports"),
            // The Wi-Fi adapter comes and goes: not the PC's identity.
            "A4:BB:6D:12:34:56 | 2020-04-24 08:46:30 | Windows 10 Pro | 2.4.1.0");
  EXPECT_EQ(db.One("SELECT count(*) FROM findings"),
            std::to_string(triage::TriageFile(report_, false).findings.size()));
  EXPECT_EQ(db.Column("SELECT name || ' | ' || problem_code || ' | ' || problem_name FROM devices "
                      "ORDER BY line"),
            (std::vector<std::string>{"Vistacam HD | 2 | ",
                                      "Lumora II Ultrasound Probe | 39 | CM_PROB_DRIVER_FAILED_LOAD",
                                      "Lumora Footswitch | 28 | CM_PROB_FAILED_INSTALL"}));
  EXPECT_EQ(db.One("SELECT version || ' | ' || size || ' | ' || modified || ' | ' || md5 "
                   "FROM product_files WHERE path = 'C:\\Windows\\system32\\LumImageProc.dll'"),
            "4.2.1803.7 | 4096 | 2020.03.01 10:00:00 | 74AA93551E56045FB0F5D2ED4E9BD81E");
  // The listed entries in registry order: the partners', one with a numeric
  // Version read as major.minor.build, then the product's.
  EXPECT_EQ(db.Column("SELECT name || ' | ' || version || ' | ' || install_date FROM software "
                      "ORDER BY line"),
            (std::vector<std::string>{"Calvetti DisplayCal | 2.1.7 | 20200112",
                                      "Halvorsen Probe Tools | 3.1.0.12 | 20191105",
                                      "Lumora II | 2.4.1.0 | 20200301"}));
  EXPECT_EQ(db.One("SELECT source || ' | ' || event_time || ' | ' || message FROM events "
                   "WHERE log = 'System Event Log Information' ORDER BY line LIMIT 1"),
            "LmrGlide | 2020.04.18 07:00:05 | The device was removed while in use. ;");
}

TEST_F(StoreTest, TextsGoToTheStoreAsUtf8FromTheReportsCodePage) {
  // "Датчик" in code page 1251; the same bytes read as 1252.
  InstallProgram("{7C11-SENSOR}", "Lumora \xC4\xE0\xF2\xF7\xE8\xEA", "1.0");
  const std::string report = folder_.Write("cyrillic.log", GatherWholeReport());
  const struct {
    std::vector<std::string> options;
    const char* name;
  } cases[] = {{{"--codepage", "1251"}, "Lumora \xD0\x94\xD0\xB0\xD1\x82\xD1\x87\xD0\xB8\xD0\xBA"},
               {{}, "Lumora \xC3\x84\xC3\xA0\xC3\xB2\xC3\xB7\xC3\xA8\xC3\xAA"}};
  for (const auto& test : cases) {
    const std::string store = folder_.Path("cp" + std::to_string(test.options.size()) + ".sqlite");
    std::vector<std::string> args = {"--store", store};
    args.insert(args.end(), test.options.begin(), test.options.end());
    args.push_back(report);
    ASSERT_EQ(RunCommand(args).exitCode, 0);
    Sqlite db(store);
    EXPECT_EQ(db.One("SELECT name FROM software WHERE version = '1.0'"), test.name);
  }
}

TEST_F(StoreTest, AReportAlreadyStoredIsNotStoredTwice) {
  ASSERT_EQ(RunCommand({"--store", store_, report_}).exitCode, 0);
  const std::string copy = folder_.Write("copy-of-it.log", ReadBytes(report_));
  const CommandRun again = RunCommand({"--store", store_, report_, copy});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_NE(again.out.find("0 reports stored, 2 already there"), std::string::npos) << again.out;
  Sqlite db(store_);
  EXPECT_EQ(db.One("SELECT count(*) FROM reports"), "1");
  EXPECT_EQ(db.One("SELECT count(DISTINCT report_id) FROM findings"), "1");
}

TEST_F(StoreTest, AStoreOfAnotherSchemaVersionIsLeftUnchanged) {
  ASSERT_EQ(RunCommand({"--store", store_, report_}).exitCode, 0);
  const struct {
    const char* change;
    const char* message;
  } cases[] = {{"PRAGMA user_version = 7", "schema version 7"},
               {"PRAGMA user_version = 0", "schema version 0"},
               // Another program's database, whatever tables it has.
               {"PRAGMA user_version = 1; PRAGMA application_id = 1234", "not a store"}};
  for (const auto& test : cases) {
    {
      Sqlite db(store_);
      db.Execute(test.change);
    }
    const std::string before = ReadBytes(store_);
    ClearProbeProblem();
    const std::string other = folder_.Write("other.log", GatherWholeReport());
    const CommandRun run = RunCommand({"--store", store_, other});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(test.message), std::string::npos) << run.err;
    EXPECT_TRUE(ReadBytes(store_) == before) << test.change;
  }
}

// The mark in the database header: application_id, big-endian at offset 68.
std::string Mark(const std::string& bytes) { return bytes.size() < 72 ? "" : bytes.substr(68, 4); }
// The store's mark as the fleet document gives it: 0x44534E50.
const std::string kOurMark = "DSNP";

TEST_F(StoreTest, AStoreMadeBeforeStoresWereMarkedIsTakenOnlyWithExactlyTheSchemasTables) {
  ASSERT_EQ(RunCommand({"--store", store_, report_}).exitCode, 0);
  EXPECT_EQ(Mark(ReadBytes(store_)), kOurMark);
  // A store as the program made it before it marked them: version 1's
  // tables, its journal a rollback one.
  const std::string made = folder_.Path("made.sqlite");
  std::ofstream(made).close();
  Sqlite(made).Execute(std::string(triage::kSqliteMigrations.at(0).sql) +
                       "PRAGMA user_version = 1");
  const std::string unmarked = ReadBytes(made);
  ASSERT_EQ(Mark(unmarked), std::string(4, '\0'));

  const struct {
    const char* change;  // to the unmarked store
    bool taken;
  } cases[] = {{"", true},
               // What a user adds for queries.
               {"CREATE INDEX by_name ON software (name); CREATE VIEW pcs AS SELECT pc FROM reports; "
                "ANALYZE",
                true},
               {"CREATE TABLE notes (text TEXT)", false},
               {"DROP TABLE software", false},
               {"ALTER TABLE events ADD COLUMN extra TEXT", false},
               {"CREATE TRIGGER gone AFTER INSERT ON reports BEGIN DELETE FROM findings; END", false},
               {"PRAGMA user_version = 2", false}};
  ClearProbeProblem();
  const std::string other = folder_.Write("other.log", GatherWholeReport());
  for (const auto& test : cases) {
    const std::string store = folder_.Write("unmarked.sqlite", unmarked);
    Sqlite(store).Execute(test.change);
    const std::string before = ReadBytes(store);
    const CommandRun run = RunCommand({"--store", store, other});
    if (test.taken) {
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(Mark(ReadBytes(store)), kOurMark);
      EXPECT_EQ(Sqlite(store).One("SELECT count(*) FROM reports"), "1");
    } else {
      EXPECT_EQ(run.exitCode, 2) << test.change;
      EXPECT_NE(run.err.find("not a store"), std::string::npos) << run.err;
      EXPECT_TRUE(ReadBytes(store) == before) << test.change;
    }
  }
}

TEST_F(StoreTest, HistoryShowsThePcsReportsInDateOrderWithWhatChanged) {
  fake::Clock().now = {2020, 4, 26, 9, 0, 0};
  ClearProbeProblem();
  const std::string later = folder_.Write("later.log", GatherWholeReport());
  // Stored newest first: the history orders them by their date.
  ASSERT_EQ(RunCommand({"--store", store_, later, report_}).exitCode, 0);
  const CommandRun run = RunCommand({"--store", store_, "--history", "A4:BB:6D:12:34:56"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t first = run.out.find("2020-04-24 08:46:30  " + report_);
  const size_t second = run.out.find("2020-04-26 09:00:00  " + later);
  ASSERT_NE(first, std::string::npos) << run.out;
  ASSERT_NE(second, std::string::npos) << run.out;
  EXPECT_LT(first, second);
  EXPECT_NE(run.out.find("Status code (dec): 39", second), std::string::npos) << run.out;

  const CommandRun unknown = RunCommand({"--store", store_, "--history", "00:00:00:00:00:01"});
  EXPECT_EQ(unknown.exitCode, 2);
}

// How many reports the store holds while another process writes it; -1
// before its schema is there.
int StoredReports(const std::string& path) {
  sqlite3* db = nullptr;
  int count = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM reports", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return count;
}

// Reports of their own bytes each: the product log holds the report's
// number, and enough lines that storing takes a while.
std::string NumberedReport(const std::string& report, int number) {
  std::string text = report;
  std::string lines;
  for (int i = 0; i < 4000; ++i)
    lines += "2020-04-22 14:03:10 Frame " + std::to_string(number) + "." + std::to_string(i) + "\r\n";
  text += lines;
  return text;
}

// What a store holds after a run was killed: every report whole (its
// sections' lines, each ended by '\n', as many as the report has, and its
// findings), no row of a report that is not there, and the file sound.
void ExpectWholeReports(const std::string& store, size_t findings, const std::string& moment) {
  Sqlite db(store);
  EXPECT_EQ(db.One("PRAGMA integrity_check"), "ok") << moment;
  EXPECT_EQ(db.One("SELECT count(*) FROM reports r WHERE line_count != (SELECT "
                   "coalesce(sum(length(body) - length(replace(body, char(10), ''))), 0) FROM "
                   "report_sections s WHERE s.report_id = r.id) OR (SELECT count(*) FROM findings f "
                   "WHERE f.report_id = r.id) != " + std::to_string(findings)),
            "0")
      << moment;
  for (const char* table : {"findings", "report_sections", "events", "devices", "software",
                            "product_files"})
    EXPECT_EQ(db.One(std::string("SELECT count(*) FROM ") + table +
                     " WHERE report_id NOT IN (SELECT id FROM reports)"),
              "0")
        << table << ", " << moment;
}

uintmax_t SizeOf(const std::string& path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

// Killed at several moments: as it opens the store, between reports, within
// a long report's transaction. The store's WAL is left beside it; the next
// run takes the store with it and goes on where the killed one stopped.
TEST_F(StoreTest, ARunKilledAtAnyMomentLeavesWholeReportsOnly) {
  namespace fs = std::filesystem;
  const std::string report = ReadBytes(report_);
  constexpr int kReports = 120, kLong = 5;
  std::vector<std::string> reports;
  for (int i = 0; i < kReports; ++i) {
    std::string text = NumberedReport(report, i);
    // A product log of many megabytes: its rows reach the WAL before its
    // transaction ends.
    if (i == kLong)
      for (int more = 0; more < 80; ++more) text += NumberedReport("", 1000 * i + more);
    reports.push_back(folder_.Write("r" + std::to_string(i) + ".log", text));
  }
  const size_t expectedFindings = triage::TriageFile(reports[0], false).findings.size();
  ASSERT_EQ(triage::TriageFile(reports[kLong], false).findings.size(), expectedFindings);

  const struct {
    const char* moment;
    std::function<bool(int stored, uintmax_t walBytes)> now;
    bool walLeft;
  } moments[] = {
      {"as it opens the store", [](int, uintmax_t) { return true; }, false},
      {"within the long report's transaction",
       [](int stored, uintmax_t wal) { return stored == kLong && wal > (4u << 20); }, true},
      {"between reports, after a few", [](int stored, uintmax_t) { return stored >= 12; }, true},
      {"after many", [](int stored, uintmax_t) { return stored >= 60; }, true},
  };
  int round = 0;
  for (const auto& test : moments) {
    const std::string store = folder_.Path("fleet" + std::to_string(round++) + ".sqlite");
    // The store is there, made by a run that ended.
    ASSERT_EQ(RunCommand({"--store", store, reports[0]}).exitCode, 0) << test.moment;
    std::vector<std::string> args = {DIAGSNAP_TRIAGE_PROGRAM, "--store", store};
    args.insert(args.end(), reports.begin(), reports.end());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      freopen("/dev/null", "w", stdout);
      execv(argv[0], argv.data());
      _exit(127);
    }
    // The wait bounds a hang only.
    bool reached = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!reached && std::chrono::steady_clock::now() < deadline) {
      reached = test.now(StoredReports(store), SizeOf(store + "-wal"));
      if (!reached) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(reached) << test.moment;
    ASSERT_TRUE(WIFSIGNALED(status)) << test.moment << ": the run ended before it was killed";
    if (test.walLeft) {
      EXPECT_TRUE(fs::exists(store + "-wal")) << test.moment;
    }

    // Looked at in a copy, so that the next run meets the store as the
    // killed one left it, its WAL and the WAL's index beside it.
    const std::string copy = folder_.Path("copy" + std::to_string(round) + ".sqlite");
    for (const char* suffix : {"", "-wal", "-shm"})
      if (fs::exists(store + suffix)) fs::copy_file(store + suffix, copy + suffix);
    const int stored = StoredReports(copy);
    EXPECT_GE(stored, 1) << test.moment;
    EXPECT_LT(stored, kReports) << test.moment;
    ExpectWholeReports(copy, expectedFindings, test.moment);

    args.erase(args.begin());
    const CommandRun rest = RunCommand(args);
    EXPECT_EQ(rest.exitCode, 0) << test.moment << "\n" << rest.err;
    EXPECT_EQ(rest.out, store + ": " + std::to_string(kReports - stored) + " reports stored, " +
                            std::to_string(stored) + " already there\n")
        << test.moment;
    EXPECT_EQ(Sqlite(store).One("SELECT count(*) FROM reports"), std::to_string(kReports));
    ExpectWholeReports(store, expectedFindings, test.moment);
  }
}

// Four runs over folders that share reports, at once, on a new store:
// every report is stored once, by one of them, and no run fails.
TEST_F(StoreTest, FourWritersAtOnceEachStoreWhatTheOthersHaveNot) {
  const std::string report = ReadBytes(report_);
  constexpr int kReports = 12, kFolders = 4;
  std::vector<std::string> folders;
  for (int f = 0; f < kFolders; ++f) {
    folders.push_back(folder_.Path("in" + std::to_string(f)));
    std::filesystem::create_directories(folders.back());
    for (int r = 3 * f; r < 3 * f + 6; ++r)
      std::ofstream(folders.back() + "/r" + std::to_string(r % kReports) + ".log",
                    std::ios::binary)
          << NumberedReport(report, r % kReports);
  }
  const size_t expectedSections = triage::TriageFile(folders[0] + "/r0.log", true).sections.size();
  // Twice on a file that is not there yet, once on an empty one.
  for (int round = 0; round < 3; ++round) {
    const std::string store = folder_.Path("fleet" + std::to_string(round) + ".sqlite");
    if (round == 2) std::ofstream empty(store);
    std::vector<std::unique_ptr<ProgramRun>> runs;
    for (int w = 0; w < kFolders; ++w)
      runs.push_back(std::make_unique<ProgramRun>(
          folder_.Path(""),
          std::vector<std::string>{"--store", store, folders[w], folders[(w + 1) % kFolders]}));
    int stored = 0;
    for (auto& run : runs) {
      EXPECT_EQ(run->Wait(), 0) << run->err();
      EXPECT_EQ(run->err(), "");
      stored += std::atoi(run->out().substr(run->out().find(": ") + 2).c_str());
    }
    EXPECT_EQ(stored, kReports) << round;
    Sqlite db(store);
    EXPECT_EQ(db.One("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(db.One("SELECT count(DISTINCT digest) || ' ' || count(*) FROM reports"), "12 12");
    EXPECT_EQ(db.One("SELECT count(*) FROM reports r WHERE (SELECT count(*) FROM report_sections "
                     "s WHERE s.report_id = r.id) != " + std::to_string(expectedSections)),
              "0");
  }
}

}  // namespace
}  // namespace triage_test
