#include "triage/store_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "triage/temp_folder.h"

#if defined(__SANITIZE_ADDRESS__)
#define STORE_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STORE_TEST_SANITIZED 1
#endif
#endif

namespace triage_test {
namespace {

// Far above what the program needs for a few reports, far below what a
// reader that grows without end reaches.
constexpr rlim_t kMemoryLimitMegabytes = 1024;

std::string TemporaryName(const char* what) {
  static int count = 0;
  return (std::filesystem::temp_directory_path() /
          ("diagsnap-store-run-" + std::to_string(getpid()) + "-" + std::to_string(count++) + what))
      .string();
}

}  // namespace

Sqlite::Sqlite(const std::string& path) {
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << path;
  sqlite3_busy_timeout(db_, 5000);
}

Sqlite::~Sqlite() { sqlite3_close(db_); }

std::vector<std::string> Sqlite::Column(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  std::vector<std::string> values;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db_) << ": " << sql;
    return values;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(statement, 0);
    values.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
  }
  sqlite3_finalize(statement);
  return values;
}

std::string Sqlite::One(const std::string& sql) {
  const auto values = Column(sql);
  return values.empty() ? "" : values[0];
}

void Sqlite::Execute(const std::string& sql) {
  EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db_) << ": " << sql;
}

ProgramRun::ProgramRun(const std::string& folder, const std::vector<std::string>& args)
    : outPath_(TemporaryName(".out")), errPath_(TemporaryName(".err")) {
  std::vector<std::string> argv = {DIAGSNAP_TRIAGE_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
#ifdef STORE_TEST_SANITIZED
  // The sanitizer reserves far more address space than any limit allows:
  // it watches the resident size itself.
  const char* options = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions = std::string(options ? options : "") + ":hard_rss_limit_mb=" +
                                  std::to_string(kMemoryLimitMegabytes);
#endif
  pid_ = fork();
  if (pid_ != 0) return;
  const int out = open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(folder.c_str()) != 0)
    _exit(127);
#ifdef STORE_TEST_SANITIZED
  setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
#else
  const struct rlimit memory = {kMemoryLimitMegabytes << 20, kMemoryLimitMegabytes << 20};
  setrlimit(RLIMIT_AS, &memory);
#endif
  std::vector<char*> pointers;
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  execv(pointers[0], pointers.data());
  _exit(127);
}

ProgramRun::~ProgramRun() {
  if (pid_ > 0) Wait(0);
  std::remove(outPath_.c_str());
  std::remove(errPath_.c_str());
}

int ProgramRun::Wait(int seconds) {
  if (pid_ <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ProgramRun::out() const { return ReadBytes(outPath_); }
std::string ProgramRun::err() const { return ReadBytes(errPath_); }

std::map<std::string, std::string> FolderState(const std::string& folder) {
  std::map<std::string, std::string> state;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    if (entry.is_symlink())
      state[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
    else if (entry.is_regular_file()) {
      // Its size and a digest: a failure prints them, not the bytes.
      const std::string bytes = ReadBytes(entry.path().string());
      state[name] = std::to_string(bytes.size()) + " bytes, hash " +
                    std::to_string(std::hash<std::string>()(bytes));
    }
    else
      state[name] = "not a file";
  }
  return state;
}

}  // namespace triage_test
