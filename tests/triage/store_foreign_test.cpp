// Files that are not a store of ours, given as --store: refused, and left
// byte for byte with whatever lies beside them, SQLite never let near them.
// A store's name is a plain file name.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "triage/store_files.h"
#include "triage/temp_folder.h"
#include "triage/store/store_engine.h"

namespace triage_test {
namespace {

namespace fs = std::filesystem;

// Another program's database, made with the SQL given, left as a
// connection that is still open leaves it: its WAL or its journal beside it.
void MakeDatabase(const std::string& path, const std::string& sql, bool keepWal = false,
                  bool keepJournal = false) {
  const std::string made = path + ".making";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(made.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  if (keepJournal) {
    // A transaction that spills pages into the file, its journal hot once
    // its writer is gone.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN; UPDATE t SET x = randomblob(3000)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    fs::copy_file(made + "-journal", path + "-journal");
  }
  fs::copy_file(made, path);
  if (keepWal) fs::copy_file(made + "-wal", path + "-wal");
  sqlite3_close(db);
  fs::remove(made + "-journal");
  fs::remove(made + "-wal");
  fs::remove(made + "-shm");
  fs::remove(made);
}

class ForeignStoreTest : public ScannerPcTest {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    report_ = reports_.Write("diagsnap.log", GatherWholeReport());
  }
  TempFolder reports_;
  std::string report_;
};

TEST_F(ForeignStoreTest, AFileThatIsNotOurStoreIsLeftByteForByte) {
  const std::string rows =
      "CREATE TABLE t (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
      "WHERE i < 200) INSERT INTO t SELECT randomblob(3000) FROM n;";
  const struct {
    const char* name;
    std::function<void(const std::string& store)> make;
  } cases[] = {
      {"a database in WAL mode, its WAL not yet written back",
       [&](const std::string& store) {
         MakeDatabase(store, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; " + rows,
                      true);
       }},
      {"a database with a hot journal",
       [&](const std::string& store) { MakeDatabase(store, rows, false, true); }},
      {"a database that holds only a view",
       [](const std::string& store) { MakeDatabase(store, "CREATE VIEW v AS SELECT 1 AS x"); }},
      {"an empty database of another program",
       [](const std::string& store) { MakeDatabase(store, "PRAGMA application_id = 7; VACUUM"); }},
      {"a database of version 1 and another program's mark, its tables ours or not",
       [&](const std::string& store) {
         MakeDatabase(store, rows + "PRAGMA user_version = 1; PRAGMA application_id = 7");
       }},
      {"a link to an empty file",
       [](const std::string& store) {
         std::ofstream target(store + ".target");
         fs::create_symlink(store + ".target", store);
       }},
      {"a link to nothing: the store is never made through it",
       [](const std::string& store) { fs::create_symlink(store + ".target", store); }},
      {"a link to a folder",
       [](const std::string& store) {
         fs::create_directory(store + ".target");
         fs::create_symlink(store + ".target", store);
       }},
      {"an empty file with a journal beside it",
       [](const std::string& store) {
         std::ofstream empty(store);
         std::ofstream(store + "-journal") << std::string(4096, 'j');
       }},
      {"an empty file with a WAL beside it",
       [](const std::string& store) {
         std::ofstream empty(store);
         std::ofstream(store + "-wal") << std::string(4096, 'w');
       }},
      {"an empty file with a WAL's index beside it",
       [](const std::string& store) {
         std::ofstream empty(store);
         std::ofstream(store + "-shm") << std::string(32768, 's');
       }},
      {"a store made before stores were marked, with a WAL's index beside it",
       [](const std::string& store) {
         MakeDatabase(store, std::string(triage::kSqliteMigrations.at(0).sql) +
                                 "PRAGMA user_version = 1");
         std::ofstream(store + "-shm") << std::string(32768, 's');
       }},
      {"a text file", [](const std::string& store) { std::ofstream(store) << "SQLite format 3"; }},
  };
  for (const auto& test : cases) {
    TempFolder folder;
    const std::string store = folder.Path("fleet.sqlite");
    test.make(store);
    const auto before = FolderState(folder.Path(""));
    ProgramRun run(folder.Path(""), {"--store", store, report_});
    EXPECT_EQ(run.Wait(), 2) << test.name << "\n" << run.out();
    EXPECT_NE(run.err().find("fleet.sqlite: "), std::string::npos) << test.name;
    EXPECT_EQ(FolderState(folder.Path("")), before) << test.name << "\n" << run.err();
  }
}

// This SQLite takes a name that begins "file:" as a URI, and ":memory:" as
// no file at all; the store of either name is a file of that name.
TEST_F(ForeignStoreTest, AStoreNameIsAPlainFileName) {
  for (const std::string name : {"file:fleet.sqlite?mode=memory", ":memory:"}) {
    TempFolder folder;
    ProgramRun run(folder.Path(""), {"--store", name, report_});
    EXPECT_EQ(run.Wait(), 0) << run.err();
    ASSERT_TRUE(fs::is_regular_file(folder.Path(name))) << name;
    EXPECT_EQ(Sqlite(folder.Path(name)).One("SELECT count(*) FROM reports"), "1") << name;
    ProgramRun history(folder.Path(""), {"--store", name, "--history", "A4:BB:6D:12:34:56"});
    EXPECT_EQ(history.Wait(), 0) << history.err();
    EXPECT_NE(history.out().find(report_), std::string::npos) << history.out();
  }
}

}  // namespace
}  // namespace triage_test
