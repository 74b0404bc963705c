// A new store of either engine for one test: an SQLite file in the test's
// folder, or a database of its own on the throw-away PostgreSQL server the
// test command starts (tools/pg-test-server.sh), dropped at the end. The
// test looks at it as any client would, as the server's administrator.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "triage/temp_folder.h"

namespace triage_test {

enum class Engine { kSqlite, kPostgres };

class TestStore {
 public:
  virtual ~TestStore() = default;
  // What --store is given, connecting as `role` (PostgreSQL: store_owner,
  // intake or engineer; SQLite has no roles).
  virtual std::string Argument(const char* role = "intake") const = 0;
  // PostgreSQL: the owner makes the store and gives the intake and the
  // engineer their rights; SQLite makes its file on the first store.
  virtual void Make() = 0;
  virtual std::vector<std::string> Column(const std::string& sql) = 0;
  virtual void Execute(const std::string& sql) = 0;
  virtual std::string Version() = 0;
  virtual void SetVersion(int version) = 0;
  virtual bool HasIndex(const std::string& name) = 0;
  std::string One(const std::string& sql) {
    const auto column = Column(sql);
    return column.empty() ? "" : column[0];
  }
};

// The PostgreSQL store's database name, for the server's own views.
std::string DatabaseOf(const std::string& postgresArgument);

std::unique_ptr<TestStore> MakeTestStore(Engine engine, const TempFolder& folder);

}  // namespace triage_test
