// The store in an SQLite file: the file judged by its own bytes first
// (store_file), then opened, its mark and version checked and an older
// store brought up to date in one transaction.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "triage/store/sqlite_handle.h"
#include "triage/store/store_engine.h"
#include "triage/store/store_engines.h"
#include "triage/store/store_file.h"
#include "triage/store/store_header.h"

namespace triage {
namespace {

int64_t SingleInt(Database& db, const char* sql) {
  Statement statement(db, sql);
  return statement.Step() ? statement.Int(0) : 0;
}

// The tables and triggers, as SQLite keeps their text: what decides what
// the store's rows are and what an insert does. Indexes and views a user
// added for queries change neither; SQLite's own tables (ANALYZE's) are left
// out.
std::string SchemaObjects(Database& db) {
  Statement objects(db,
                    "SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_master "
                    "WHERE type IN ('table', 'trigger') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                    "ORDER BY type, name");
  std::string text;
  while (objects.Step()) text += objects.Text(0) + "\n";
  return text;
}

// A store made before stores were marked is of the first version.
const std::string& UnmarkedSchemaObjects() {
  static const std::string objects = [] {
    Database db(":memory:", "the store's schema");
    db.Execute(kSqliteMigrations.at(0).sql);
    return SchemaObjects(db);
  }();
  return objects;
}

void Mark(Database& db) {
  db.Execute("PRAGMA application_id = " +
             std::to_string(static_cast<int32_t>(kStoreApplicationId)));
}

// Applies the migrations after `version`, and records the last.
void Migrate(Database& db, int64_t version) {
  for (const Migration& migration : kSqliteMigrations)
    if (migration.version > version) db.Execute(migration.sql);
  db.Execute("PRAGMA user_version = " + std::to_string(kStoreSchemaVersion));
}

// Read under the transaction's lock, so that another run that makes or
// migrates the schema at the same time is waited for, not raced. Returns
// the version the store is at then.
int CheckStore(Database& db, const StoreFile& file, const std::string& name, bool write) {
  Transaction transaction(db, write ? Transaction::Kind::kWrite : Transaction::Kind::kRead);
  if (file.Empty()) {
    if (!write) throw StoreError(name + ": no report stored yet");
    Migrate(db, 0);
    Mark(db);
    transaction.Commit();
    return kStoreSchemaVersion;
  }
  StoreHeader header;
  header.sqlite = true;
  header.userVersion = static_cast<uint32_t>(SingleInt(db, "PRAGMA user_version"));
  header.applicationId = static_cast<uint32_t>(SingleInt(db, "PRAGMA application_id"));
  if (const auto refusal = StoreRefusal(header)) throw StoreError(name + ": " + *refusal);
  const bool marked = header.applicationId == kStoreApplicationId;
  // A store made before stores were marked has exactly the first version's
  // tables, and no trigger.
  if (!marked && SchemaObjects(db) != UnmarkedSchemaObjects())
    throw StoreError(name + ": not a store of diagsnap reports; it is left unchanged");
  const bool current = header.userVersion == static_cast<uint32_t>(kStoreSchemaVersion);
  if (marked && current) return kStoreSchemaVersion;
  if (!write) {
    // Reading takes the lock only to read: the next run that stores brings
    // it up to date. Every version's tables read the same but for those it
    // adds.
    return marked ? static_cast<int>(header.userVersion) : kUnmarkedStoreVersion;
  }
  if (!marked) Mark(db);
  if (!current) Migrate(db, header.userVersion);
  transaction.Commit();
  return kStoreSchemaVersion;
}

// A statement prepared once for the connection: its rows are read by one
// SqliteRows at a time, which hands it back ready for new values.
struct CachedStatement {
  std::unique_ptr<Statement> statement;
  bool inUse = false;
};

class SqliteRows : public StoreRows {
 public:
  // `cached` is lent for as long as the rows are read; `owned` is a
  // statement of its own, for SQL whose cached one is being read still.
  SqliteRows(CachedStatement& cached) : statement_(*cached.statement), cached_(&cached) {
    cached.inUse = true;
  }
  explicit SqliteRows(std::unique_ptr<Statement> owned)
      : owned_(std::move(owned)), statement_(*owned_) {}
  ~SqliteRows() override {
    if (!cached_) return;
    statement_.Reset();
    cached_->inUse = false;
  }
  SqliteRows(const SqliteRows&) = delete;
  SqliteRows& operator=(const SqliteRows&) = delete;
  Statement& statement() { return statement_; }
  // Runs the statement once its values are bound, as PostgreSQL runs it
  // when it is sent: a statement without rows is done by then.
  void Start() { first_ = statement_.Step(); }
  bool Next() override {
    if (started_) return statement_.Step();
    started_ = true;
    return first_;
  }
  std::string Text(int column) const override { return statement_.Text(column); }
  int64_t Int(int column) const override { return statement_.Int(column); }

 private:
  std::unique_ptr<Statement> owned_;
  Statement& statement_;
  CachedStatement* cached_ = nullptr;
  bool first_ = false, started_ = false;
};

// The program's SQL writes $N for the Nth value; SQLite numbers them ?N.
std::string Numbered(const char* sql) {
  std::string text = sql;
  for (char& c : text)
    if (c == '$') c = '?';
  return text;
}

// Switching the journal rewrites the file's header from within a read of
// it, and SQLite does not wait for another connection's write lock there
// (two such switches waiting for each other would never end): the switch
// is tried again, its read let go in between, for as long as a write waits.
bool StepWaitingForLock(Database& db, Statement& statement) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyWaitMs);
  for (;;) {
    if (const std::optional<bool> row = statement.StepUnlessBusy()) return *row;
    const std::string error = db.Error();
    statement.Reset();
    if (std::chrono::steady_clock::now() >= deadline) throw StoreError(error);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// A store that is written keeps its journal as a write-ahead log: a
// report's transaction is one append to the log, synced only when the log
// is written back into the file, and a run killed at any moment leaves every
// report whole or absent as a rollback journal did (the log's frames count
// only up to their last commit). Set once the store is marked and its schema
// made, so that its file always says whose store it is, with or without a
// log beside it.
void WriteAheadLog(Database& db) {
  bool logged = false;
  {
    Statement mode(db, "PRAGMA journal_mode");
    logged = mode.Step() && mode.Text(0) == "wal";
  }
  if (!logged) {
    // Where no log can be kept (a file system without shared memory), the
    // rollback journal stays: as whole, only slower.
    Statement change(db, "PRAGMA journal_mode = WAL");
    logged = StepWaitingForLock(db, change) && change.Text(0) == "wal";
  }
  if (!logged) return;
  db.Execute("PRAGMA synchronous = NORMAL");
  // Each write-back syncs the log and the file: every 64 MB of 4 KB pages
  // rather than SQLite's 4 MB, which a thousand ordinary reports would pass
  // forty times.
  db.Execute("PRAGMA wal_autocheckpoint = 16384");
}

class SqliteEngine : public StoreEngine {
 public:
  SqliteEngine(const std::string& name, const StoreOpening& opening)
      : name_(name), file_(name, opening.write), db_(file_.path(), name) {
    file_.CheckUnchanged(name);
    db_.Execute("PRAGMA foreign_keys = ON");
    version_ = CheckStore(db_, file_, name, opening.write);
    if (opening.write) WriteAheadLog(db_);
  }

  std::unique_ptr<StoreRows> Run(const char* sql, const std::vector<StoreValue>& values) override {
    auto rows = Rows(sql);
    int index = 1;
    for (const StoreValue& value : values) {
      if (const auto* string = std::get_if<std::string>(&value))
        rows->statement().Bind(index++, *string);
      else
        rows->statement().Bind(index++, std::get<int64_t>(value));
    }
    rows->Start();
    return rows;
  }
  void Begin(bool write) override { db_.Execute(write ? "BEGIN IMMEDIATE" : "BEGIN"); }
  void Commit() override { db_.Execute("COMMIT"); }
  void Rollback() noexcept override { sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr); }
  // A file does not go away as a server does.
  bool Reconnect() override { return false; }
  const std::string& name() const override { return name_; }
  int version() const override { return version_; }

 private:
  // Each statement is prepared the first time its SQL runs, and kept.
  std::unique_ptr<SqliteRows> Rows(const char* sql) {
    CachedStatement& cached = statements_[sql];
    if (!cached.statement) {
      cached.statement = std::make_unique<Statement>(db_, Numbered(sql).c_str());
    } else if (cached.inUse) {
      return std::make_unique<SqliteRows>(std::make_unique<Statement>(db_, Numbered(sql).c_str()));
    }
    return std::make_unique<SqliteRows>(cached);
  }

  std::string name_;
  int version_ = 0;
  StoreFile file_;
  Database db_;
  // After db_: finalized before the connection closes.
  std::unordered_map<std::string, CachedStatement> statements_;
};

}  // namespace

std::unique_ptr<StoreEngine> OpenSqliteStore(const std::string& file, const StoreOpening& opening) {
  return std::make_unique<SqliteEngine>(file, opening);
}

}  // namespace triage
