// What the store says when it cannot go on, in one line that names the
// store without any secret.
#pragma once

#include <stdexcept>

namespace triage {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The server went away: the report being stored is lost, a new connection
// may take the next one.
class StoreConnectionLost : public StoreError {
 public:
  using StoreError::StoreError;
};

}  // namespace triage
