#include "triage/store/store_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include "triage/store/store_error.h"

namespace triage {
namespace {

// SQLite locks the database file on these bytes: the pending byte and the
// reserved byte after it. A process that holds one is writing the file
// now: its journal is live, not left over, and its header may be half
// written.
constexpr off_t kPendingByte = 0x40000000;
// As long as a run waits for another one's transaction.
constexpr auto kWriterWait = std::chrono::seconds(10);

StoreError Refused(const std::string& name, const std::string& why) {
  return StoreError(name + ": " + why);
}

std::string SystemError() { return std::strerror(errno); }

bool BeingWritten(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kPendingByte;
  lock.l_len = 2;
  return fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

bool Exists(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0;
}

FileDescriptor Open(const std::string& name, bool create) {
  const int reading = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = open(name.c_str(), reading);
  if (fd < 0 && errno == ENOENT && create) {
    // Made new here, never through a link that someone planted.
    fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    // Another run made it meanwhile: it is judged like any file.
    if (fd < 0 && errno == EEXIST) fd = open(name.c_str(), reading);
  }
  if (fd < 0) throw Refused(name, "cannot open the store: " + SystemError());
  return FileDescriptor(fd);
}

std::string RealPath(const std::string& name) {
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(name.c_str(), nullptr),
                                                          &std::free);
  if (!real) throw Refused(name, "cannot open the store: " + SystemError());
  return real.get();
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) close(fd_);
}

StoreFile::StoreFile(const std::string& name, bool create) : fd_(Open(name, create)) {
  if (fstat(fd_.get(), &stat_) != 0) throw Refused(name, "cannot open the store: " + SystemError());
  if (!S_ISREG(stat_.st_mode)) throw Refused(name, "not a regular file; it is left unchanged");
  struct stat link {};
  if (lstat(name.c_str(), &link) != 0) throw Refused(name, "cannot open the store: " + SystemError());
  if (S_ISLNK(link.st_mode) && stat_.st_size == 0)
    throw Refused(name, "a link to an empty file; it is left unchanged");
  // SQLite gets an absolute path without links: never taken for a URI, and
  // its journal lies where the checks below look for it.
  path_ = RealPath(name);
  CheckUnchanged(name);

  const auto deadline = std::chrono::steady_clock::now() + kWriterWait;
  for (;;) {
    const bool writing = BeingWritten(fd_.get());
    std::string bytes(kDatabaseHeaderSize, '\0');
    const ssize_t got = pread(fd_.get(), bytes.data(), bytes.size(), 0);
    if (got < 0) throw Refused(name, "cannot read the store: " + SystemError());
    bytes.resize(static_cast<size_t>(got));
    // An empty file gets the schema; a store made before stores were marked
    // is known by its tables. SQLite must read both to tell, and a journal
    // beside them would be rolled back or deleted on that first read.
    std::optional<std::string> refusal;
    bool unproven = bytes.empty();
    if (!bytes.empty()) {
      const StoreHeader header = ReadStoreHeader(common::ByteView(bytes));
      refusal = StoreRefusal(header);
      unproven = UnmarkedStore(header);
    }
    // The WAL's index counts too: once the store is made, its log is opened
    // with whatever index lies there.
    if (!refusal && unproven &&
        (Exists(path_ + "-journal") || Exists(path_ + "-wal") || Exists(path_ + "-shm")))
      refusal = "a journal or WAL of another program may lie beside it; both are left unchanged";
    if (!refusal) return;
    // Another run making the schema, before or while the file was read:
    // its journal is live and the header may be half written. Judged again
    // once it is done.
    if (!(writing || BeingWritten(fd_.get())) || std::chrono::steady_clock::now() >= deadline)
      throw Refused(name, *refusal);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void StoreFile::CheckUnchanged(const std::string& name) const {
  struct stat now {};
  if (lstat(path_.c_str(), &now) != 0 || !S_ISREG(now.st_mode) || now.st_dev != stat_.st_dev ||
      now.st_ino != stat_.st_ino)
    throw Refused(name, "the file was replaced while it was opened; it is left unchanged");
}

bool StoreFile::Empty() const {
  struct stat now {};
  return fstat(fd_.get(), &now) == 0 && now.st_size == 0;
}

}  // namespace triage
