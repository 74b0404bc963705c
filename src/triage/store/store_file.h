// The store's file, judged by its own bytes before SQLite opens it. A name
// is a plain file name, never an SQLite URI; a file that is not a store of
// ours is refused untouched, with any journal or WAL beside it.
#pragma once

#include <sys/stat.h>

#include <string>

#include "triage/store/store_header.h"

namespace triage {

// A file descriptor, closed when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileDescriptor& operator=(FileDescriptor&&) = delete;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

class StoreFile {
 public:
  // Opens the file, and with `create` creates it when it is missing (new,
  // never through a link). Throws StoreError for a file that is not a
  // regular file, a link to an empty file, a database that is not a store
  // of ours, an empty or unmarked file with a journal, a WAL or a WAL's
  // index beside it. Our own store keeps a WAL beside it.
  StoreFile(const std::string& name, bool create);

  // The file's absolute path with no link in it: what SQLite opens.
  const std::string& path() const { return path_; }
  // Throws StoreError unless `path()` still names the file that was judged.
  void CheckUnchanged(const std::string& name) const;
  // Whether the file holds no byte now (SQLite counts one page even then).
  bool Empty() const;

 private:
  FileDescriptor fd_;
  struct stat stat_ {};
  std::string path_;
};

}  // namespace triage
