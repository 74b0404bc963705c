// What the store's tests share: a connection of the test's own, to look at
// a file as any SQLite client would; the built program run as a process of
// its own, bounded in memory and time; a folder's files, to see that
// nothing in it changed.
#pragma once

#include <sqlite3.h>
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace triage_test {

class Sqlite {
 public:
  // `path` is absolute: this SQLite takes names beginning "file:" as URIs.
  explicit Sqlite(const std::string& path);
  ~Sqlite();
  Sqlite(const Sqlite&) = delete;
  Sqlite& operator=(const Sqlite&) = delete;
  // The first column of each row, as text.
  std::vector<std::string> Column(const std::string& sql);
  std::string One(const std::string& sql);
  void Execute(const std::string& sql);

 private:
  sqlite3* db_ = nullptr;
};

// The built diagsnap-triage started in `folder` with `args`; its output
// goes to files of the test's own.
class ProgramRun {
 public:
  ProgramRun(const std::string& folder, const std::vector<std::string>& args);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;
  // Waits for the end, killing it after `seconds` (a bound on a hang);
  // -1 for a run that did not exit by itself.
  int Wait(int seconds = 120);
  std::string out() const;
  std::string err() const;

 private:
  pid_t pid_ = -1;
  std::string outPath_, errPath_;
};

// Every entry below `folder`: a file by its size and a digest of its
// bytes, a link by its target.
std::map<std::string, std::string> FolderState(const std::string& folder);

}  // namespace triage_test
