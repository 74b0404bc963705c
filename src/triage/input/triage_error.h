// A file that cannot be read or is not a diagsnap report.
#pragma once

#include <stdexcept>

namespace triage {

// The message is one line that names the file.
class TriageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace triage
