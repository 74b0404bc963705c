#include "triage/engines/test_stores.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "triage/store_files.h"

namespace triage_test {
namespace {

class SqliteStore : public TestStore {
 public:
  explicit SqliteStore(const TempFolder& folder) : path_(folder.Path("fleet.sqlite")) {}
  std::string Argument(const char*) const override { return path_; }
  void Make() override {}
  std::vector<std::string> Column(const std::string& sql) override { return Sqlite(path_).Column(sql); }
  void Execute(const std::string& sql) override { Sqlite(path_).Execute(sql); }
  std::string Version() override { return One("PRAGMA user_version"); }
  void SetVersion(int version) override {
    Execute("PRAGMA user_version = " + std::to_string(version));
  }
  bool HasIndex(const std::string& name) override {
    return One("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = '" + name +
               "'") == "1";
  }

 private:
  std::string path_;
};

// The server's socket folder, as the test command's fixture wrote it.
std::string ServerFolder() {
  std::ifstream state(DIAGSNAP_PG_STATE_FILE);
  std::string folder;
  std::getline(state, folder);
  return folder;
}

class PostgresStore : public TestStore {
 public:
  PostgresStore() : folder_(ServerFolder()) {
    static int count = 0;
    database_ = "t" + std::to_string(getpid()) + "_" + std::to_string(count++);
    // The roles' passwords are in the server's password file only.
    setenv("PGPASSFILE", (folder_ + "/pgpass").c_str(), 1);
    Admin("postgres", "CREATE DATABASE " + database_ + " OWNER store_owner");
  }
  ~PostgresStore() override { Admin("postgres", "DROP DATABASE " + database_ + " WITH (FORCE)"); }

  std::string Argument(const char* role) const override {
    return "postgresql:///" + database_ + "?host=" + folder_ + "&user=" + role;
  }
  void Make() override {
    ProgramRun run(folder_, {"--store", Argument("store_owner"), "--migrate"});
    ASSERT_EQ(run.Wait(), 0) << run.err();
    EXPECT_EQ(run.out(), "postgresql://store_owner@/" + database_ +
                             ": the store is at schema version 4\n");
    Execute(
        "GRANT INSERT ON ALL TABLES IN SCHEMA public TO intake;"
        "GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO intake;"
        "GRANT SELECT ON reports, store_version, arrivals TO intake;"
        "GRANT SELECT ON ALL TABLES IN SCHEMA public TO engineer");
  }
  std::vector<std::string> Column(const std::string& sql) override {
    return Admin(database_, sql);
  }
  void Execute(const std::string& sql) override { Admin(database_, sql); }
  std::string Version() override { return One("SELECT version FROM store_version"); }
  void SetVersion(int version) override {
    Execute("UPDATE store_version SET version = " + std::to_string(version));
  }
  bool HasIndex(const std::string& name) override {
    return One("SELECT count(*) FROM pg_indexes WHERE indexname = '" + name + "'") == "1";
  }

 private:
  std::vector<std::string> Admin(const std::string& database, const std::string& sql) {
    const std::string connection =
        "postgresql:///" + database + "?host=" + folder_ + "&user=admin";
    PGconn* db = PQconnectdb(connection.c_str());
    std::vector<std::string> values;
    if (PQstatus(db) != CONNECTION_OK) {
      ADD_FAILURE() << "the test server: " << PQerrorMessage(db);
      PQfinish(db);
      return values;
    }
    PGresult* result = PQexec(db, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_TUPLES_OK) {
      for (int row = 0; row < PQntuples(result); ++row)
        values.push_back(PQgetisnull(result, row, 0) ? "NULL" : PQgetvalue(result, row, 0));
    } else if (status != PGRES_COMMAND_OK) {
      ADD_FAILURE() << PQerrorMessage(db) << ": " << sql;
    }
    PQclear(result);
    PQfinish(db);
    return values;
  }

  std::string folder_;
  std::string database_;
};

}  // namespace

std::string DatabaseOf(const std::string& postgresArgument) {
  const size_t begin = std::string("postgresql:///").size();
  return postgresArgument.substr(begin, postgresArgument.find('?') - begin);
}

std::unique_ptr<TestStore> MakeTestStore(Engine engine, const TempFolder& folder) {
  if (engine == Engine::kSqlite) return std::make_unique<SqliteStore>(folder);
  return std::make_unique<PostgresStore>();
}

}  // namespace triage_test
