// The store in a PostgreSQL database, through libpq: every statement
// prepared with its values as parameters. The schema's version is kept in
// store_version; only the database's owner brings it up to date, and only
// when asked (--migrate).
#include <libpq-fe.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>

#include "triage/store/postgres_connection.h"
#include "triage/store/store_engine.h"
#include "triage/store/store_engines.h"
#include "triage/store/store_header.h"

namespace triage {
namespace {

// Migrations of two runs at once wait for each other on this lock.
constexpr int64_t kMigrationLock = kStoreApplicationId;

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// libpq's message, its first line: what went wrong, never the connection
// string.
std::string FirstLine(const char* message) {
  std::string text = message ? message : "";
  const size_t end = text.find('\n');
  if (end != std::string::npos) text.resize(end);
  return text.empty() ? "no reason given" : text;
}

// PostgreSQL text holds no NUL: a report's NUL byte is stored as U+FFFD,
// as the triage shows it.
std::string WithoutNul(const std::string& text) {
  if (text.find('\0') == std::string::npos) return text;
  std::string clean;
  for (const char c : text) {
    if (c == '\0')
      clean += "\xEF\xBF\xBD";
    else
      clean += c;
  }
  return clean;
}

class PostgresRows : public StoreRows {
 public:
  PostgresRows(Result result, const std::string& name) : result_(std::move(result)), name_(name) {}
  bool Next() override { return ++row_ < PQntuples(result_.get()); }
  std::string Text(int column) const override {
    return std::string(PQgetvalue(result_.get(), row_, column),
                       static_cast<size_t>(PQgetlength(result_.get(), row_, column)));
  }
  int64_t Int(int column) const override {
    const char* text = PQgetvalue(result_.get(), row_, column);
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (PQgetisnull(result_.get(), row_, column) || end == text || *end || errno)
      throw StoreError(name_ + ": a value that is no number where the store keeps one");
    return value;
  }

 private:
  Result result_;
  const std::string& name_;
  int row_ = -1;
};

class PostgresEngine : public StoreEngine {
 public:
  PostgresEngine(const std::string& connection, const StoreOpening& opening)
      : target_(ReadPostgresTarget(connection)), connection_(nullptr, &PQfinish) {
    if (!Connect()) throw StoreError(target_.name + ": cannot connect: " + Error());
    CheckSchema(opening);
  }

  std::unique_ptr<StoreRows> Run(const char* sql, const std::vector<StoreValue>& values) override {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const StoreValue& value : values) {
      if (const auto* text = std::get_if<std::string>(&value))
        texts.push_back(WithoutNul(*text));
      else
        texts.push_back(std::to_string(std::get<int64_t>(value)));
    }
    std::vector<const char*> pointers;
    for (const std::string& text : texts) pointers.push_back(text.c_str());
    Result result(PQexecPrepared(connection_.get(), Prepared(sql).c_str(),
                                 static_cast<int>(pointers.size()), pointers.data(), nullptr,
                                 nullptr, 0),
                  &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) Fail();
    return std::make_unique<PostgresRows>(std::move(result), target_.name);
  }
  void Begin(bool) override { Command("BEGIN"); }
  void Commit() override { Command("COMMIT"); }
  void Rollback() noexcept override {
    if (PQstatus(connection_.get()) == CONNECTION_OK) PQclear(PQexec(connection_.get(), "ROLLBACK"));
  }
  bool Reconnect() override {
    // A new connection's session has none of the old one's statements.
    prepared_.clear();
    return Connect();
  }
  const std::string& name() const override { return target_.name; }
  // Opened only at the program's version.
  int version() const override { return kStoreSchemaVersion; }

 private:
  bool Connect() {
    std::vector<const char*> keys, values;
    for (const auto& [key, value] : target_.parameters) {
      keys.push_back(key.c_str());
      values.push_back(value.c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    connection_.reset(PQconnectdbParams(keys.data(), values.data(), 1));
    // The server's notices (a FATAL that ends the connection between two
    // statements among them) would reach standard error unasked; a failure
    // is said once, in the program's own line, by the call that meets it.
    if (connection_)
      PQsetNoticeProcessor(connection_.get(), [](void*, const char*) {}, nullptr);
    return connection_ && PQstatus(connection_.get()) == CONNECTION_OK;
  }

  // The name of `sql` prepared in this session: the first time it runs, it
  // is prepared, and kept for the rest of the session.
  const std::string& Prepared(const char* sql) {
    const auto known = prepared_.find(sql);
    if (known != prepared_.end()) return known->second;
    const std::string name = "s" + std::to_string(prepared_.size() + 1);
    Result result(PQprepare(connection_.get(), name.c_str(), sql, 0, nullptr), &PQclear);
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) Fail();
    return prepared_.emplace(sql, name).first->second;
  }

  std::string Error() const {
    return connection_ ? FirstLine(PQerrorMessage(connection_.get())) : "out of memory";
  }

  [[noreturn]] void Fail() const {
    if (PQstatus(connection_.get()) != CONNECTION_OK)
      throw StoreConnectionLost(target_.name + ": the connection to the server was lost: " +
                                Error());
    throw StoreError(target_.name + ": " + Error());
  }

  void Command(const char* sql) { Run(sql, {}); }

  // A migration's statements, the program's own text without values: the
  // one place that sends several statements at once.
  void Script(const char* sql) {
    Result result(PQexec(connection_.get(), sql), &PQclear);
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) Fail();
  }

  // The version in store_version; 0 for a database without the table.
  int64_t Version() {
    auto exists = Run("SELECT to_regclass('store_version') IS NOT NULL", {});
    if (!exists->Next() || exists->Text(0) != "t") return 0;
    auto version = Run("SELECT max(version) FROM store_version", {});
    return version->Next() && !version->Text(0).empty() ? version->Int(0) : 0;
  }

  void CheckSchema(const StoreOpening& opening) {
    const std::string& name = target_.name;
    int64_t version = Version();
    if (version > kStoreSchemaVersion)
      throw StoreError(name + ": the store has schema version " + std::to_string(version) +
                       ", this program writes version " + std::to_string(kStoreSchemaVersion) +
                       " (a newer store); it is left unchanged");
    if (version == kStoreSchemaVersion) return;
    if (!opening.migrate)
      throw StoreError(name + (version == 0 ? ": no store in this database yet"
                                            : ": the store has schema version " +
                                                  std::to_string(version) + ", older than " +
                                                  std::to_string(kStoreSchemaVersion)) +
                       "; the database's owner brings it up to date with --migrate");
    auto owner = Run(
        "SELECT pg_get_userbyid(datdba) = current_user FROM pg_database "
        "WHERE datname = current_database()",
        {});
    if (!owner->Next() || owner->Text(0) != "t")
      throw StoreError(name + ": only the database's owner brings the store up to date; it is "
                              "left unchanged");
    StoreTransaction transaction(*this, true);
    Run("SELECT pg_advisory_xact_lock($1)", {kMigrationLock});
    // Another owner's run may have migrated it meanwhile.
    version = Version();
    if (version == 0) {
      // A database of another program's tables is never added to.
      auto tables = Run("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema()", {});
      if (tables->Next() && tables->Int(0) != 0)
        throw StoreError(name + ": the database holds tables of another program; it is left "
                                "unchanged");
    }
    for (const Migration& migration : kPostgresMigrations)
      if (migration.version > version) Script(migration.sql);
    Run("DELETE FROM store_version", {});
    Run("INSERT INTO store_version (version) VALUES ($1)", {int64_t{kStoreSchemaVersion}});
    transaction.Commit();
  }

  PostgresTarget target_;
  Connection connection_;
  // The session's prepared statements by their SQL.
  std::unordered_map<std::string, std::string> prepared_;
};

}  // namespace

std::unique_ptr<StoreEngine> OpenPostgresStore(const std::string& connection,
                                               const StoreOpening& opening) {
  return std::make_unique<PostgresEngine>(connection, opening);
}

}  // namespace triage
