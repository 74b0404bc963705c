// What a PostgreSQL connection string is let to say: no password in it
// (libpq takes one from PGPASSFILE, ~/.pgpass or PGPASSWORD), and a server
// reached over the network checked by its certificate unless the string
// says otherwise.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace triage {

struct PostgresTarget {
  // The keywords and values libpq connects with: the string, then what
  // the program adds.
  std::vector<std::pair<std::string, std::string>> parameters;
  // The store as messages name it: user, host, port and database only.
  std::string name;
};

// Throws StoreError, naming no part of the string, for one that libpq
// cannot read or that holds a password.
PostgresTarget ReadPostgresTarget(const std::string& connection);

}  // namespace triage
