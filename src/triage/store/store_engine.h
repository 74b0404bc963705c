// The one interface the store speaks to its database through, SQLite or
// PostgreSQL. SQL is the program's own text, the same for both engines,
// with $1, $2, ... where values go; values are always bound, never written
// into the SQL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "triage/store/store_error.h"

namespace triage {

using StoreValue = std::variant<std::string, int64_t>;

// The rows of one statement, read one after another.
class StoreRows {
 public:
  virtual ~StoreRows() = default;
  // True while a row is there.
  virtual bool Next() = 0;
  virtual std::string Text(int column) const = 0;
  // Throws StoreError for a value that is no whole number.
  virtual int64_t Int(int column) const = 0;
};

class StoreEngine {
 public:
  virtual ~StoreEngine() = default;
  virtual std::unique_ptr<StoreRows> Run(const char* sql, const std::vector<StoreValue>& values) = 0;
  // A transaction that writes takes the right to write at once, so that
  // runs at the same time wait for each other rather than fail.
  virtual void Begin(bool write) = 0;
  virtual void Commit() = 0;
  virtual void Rollback() noexcept = 0;
  // After StoreConnectionLost: one new connection; false when it fails.
  virtual bool Reconnect() = 0;
  // The store as messages name it: no password, no secret.
  virtual const std::string& name() const = 0;
  // The schema version its tables are at: older only when a store is read
  // without being brought up to date.
  virtual int version() const = 0;
};

// Begin ... Commit, rolled back unless committed.
class StoreTransaction {
 public:
  StoreTransaction(StoreEngine& engine, bool write) : engine_(engine) { engine_.Begin(write); }
  ~StoreTransaction() {
    if (!done_) engine_.Rollback();
  }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;
  void Commit() {
    engine_.Commit();
    done_ = true;
  }

 private:
  StoreEngine& engine_;
  bool done_ = false;
};

// What opening a store is asked to do.
struct StoreOpening {
  bool write = true;
  // PostgreSQL: bring the schema up to date (its owner only). SQLite, the
  // user's own file, is always brought up to date.
  bool migrate = false;
};

// A value that begins "postgresql://" or "postgres://" is a PostgreSQL
// connection; anything else is an SQLite file name.
bool IsPostgresStore(const std::string& store);

// Opens the store, its schema checked and brought up to date or refused.
// Throws StoreError.
std::unique_ptr<StoreEngine> OpenStoreEngine(const std::string& store, const StoreOpening& opening);

// The schema's versions, one migration each, applied in order.
struct Migration {
  int version;
  const char* sql;
};
extern const std::vector<Migration> kSqliteMigrations;
extern const std::vector<Migration> kPostgresMigrations;

}  // namespace triage
