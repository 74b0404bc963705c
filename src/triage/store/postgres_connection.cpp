#include "triage/store/postgres_connection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "triage/store/store_error.h"

namespace triage {
namespace {

// The connection keywords that hold a secret.
constexpr const char* kSecrets[] = {"password", "sslpassword"};

bool Local(const std::string& host) {
  if (host.empty()) return true;  // libpq's default: the Unix socket
  // Several hosts: every one of them must be local.
  size_t begin = 0;
  while (begin <= host.size()) {
    const size_t end = std::min(host.find(',', begin), host.size());
    const std::string one = host.substr(begin, end - begin);
    if (!(one.empty() || one[0] == '/' || one[0] == '@' || one == "localhost" ||
          one.rfind("127.", 0) == 0 || one == "::1"))
      return false;
    begin = end + 1;
  }
  return true;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

PostgresTarget ReadPostgresTarget(const std::string& connection) {
  char* error = nullptr;
  const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
      PQconninfoParse(connection.c_str(), &error), &PQconninfoFree);
  PQfreemem(error);  // its text may quote the string
  if (!options)
    throw StoreError("the PostgreSQL connection string cannot be read (see libpq's "
                     "connection URIs); it is not repeated here as it may hold a secret");
  std::map<std::string, std::string> given;
  for (const PQconninfoOption* option = options.get(); option->keyword; ++option)
    if (option->val && *option->val) given[option->keyword] = option->val;
  for (const char* secret : kSecrets)
    if (given.count(secret))
      throw StoreError(std::string("the PostgreSQL connection string holds a ") + secret +
                       "; give it in PGPASSFILE, ~/.pgpass or PGPASSWORD instead");

  PostgresTarget target;
  target.parameters.emplace_back("dbname", connection);
  std::string host = given.count("host") ? given["host"] : given["hostaddr"];
  if (host.empty()) host = Environment("PGHOST");
  if (host.empty()) host = Environment("PGHOSTADDR");
  if (!given.count("sslmode") && Environment("PGSSLMODE").empty() && !Local(host))
    target.parameters.emplace_back("sslmode", "verify-full");

  const auto part = [&given](const char* key, const char* fallback) {
    const auto found = given.find(key);
    return found != given.end() ? found->second : Environment(fallback);
  };
  std::string name = "postgresql://";
  const std::string user = part("user", "PGUSER");
  if (!user.empty()) name += user + "@";
  name += host.empty() || host[0] == '/' ? "" : host;
  const std::string port = part("port", "PGPORT");
  // Several hosts have a port each, empty where the default is meant.
  if (port.find_first_not_of(',') != std::string::npos && !host.empty() && host[0] != '/')
    name += ":" + port;
  name += "/" + part("dbname", "PGDATABASE");
  target.name = name;
  return target;
}

}  // namespace triage
