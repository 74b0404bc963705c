// SQLite connection and statement, closed when they go out of scope; every
// value is bound, never written into the SQL.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "triage/store/store_error.h"

namespace triage {

// How long a run waits for another that holds the store's lock.
constexpr int kBusyWaitMs = 10000;

class Database {
 public:
  // Opens an existing file at `path`, an absolute path without links (or
  // ":memory:"); `name` is what messages call it. Throws StoreError.
  Database(const std::string& path, const std::string& name);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Execute(const std::string& sql);  // statements without values
  sqlite3* get() const { return db_; }
  std::string Error() const;

 private:
  sqlite3* db_ = nullptr;
  std::string name_;  // the store as the user named it
};

class Statement {
 public:
  Statement(Database& db, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, int64_t number);
  Statement& BindNull(int index);
  // True while a row is there; throws StoreError on failure.
  bool Step();
  // As Step, but nothing when the lock was held by another connection: the
  // statement is then to be reset and stepped again.
  std::optional<bool> StepUnlessBusy();
  void Reset();  // ready for new values
  int64_t Int(int column) const;
  std::string Text(int column) const;

 private:
  Database& db_;
  sqlite3_stmt* statement_ = nullptr;
};

// BEGIN IMMEDIATE (or, only to read, BEGIN) ... COMMIT; rolled back unless
// committed.
class Transaction {
 public:
  enum class Kind { kWrite, kRead };
  explicit Transaction(Database& db, Kind kind = Kind::kWrite);
  ~Transaction();
  void Commit();

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace triage
