// Host processes the end-to-end tests start: each in its own process group,
// waited for with a deadline, killed with its group when abandoned.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace e2e {

struct ProcessOptions {
  std::vector<std::string> argv;
  // Added to (or replacing in) this process's environment.
  std::map<std::string, std::string> env;
  std::string cwd;         // empty: this process's
  std::string outputPath;  // stdout and stderr go here; empty: /dev/null
  int inheritedFd = -1;    // handed to the child as descriptor 3
};

class Subprocess {
 public:
  Subprocess() = default;
  // Throws std::runtime_error when the process cannot be started.
  explicit Subprocess(const ProcessOptions& options);
  ~Subprocess();
  Subprocess(Subprocess&& other) noexcept;
  Subprocess& operator=(Subprocess&& other) noexcept;
  Subprocess(const Subprocess&) = delete;
  Subprocess& operator=(const Subprocess&) = delete;

  // True once the process has ended (then ExitCode is valid).
  bool Wait(std::chrono::milliseconds timeout);
  bool Running();
  // The exit status, or 128 + signal number when a signal ended it.
  int ExitCode() const { return exitCode_; }
  // SIGKILL to the whole group, then reaps the process.
  void Kill();

 private:
  pid_t pid_ = -1;
  int exitCode_ = -1;
};

struct CommandResult {
  bool finished = false;  // false: the deadline passed and it was killed
  int exitCode = -1;
  std::string output;     // stdout and stderr together
};

// Runs a command to its end or until `timeout`, collecting its output.
CommandResult RunCommand(ProcessOptions options, std::chrono::milliseconds timeout);

}  // namespace e2e
