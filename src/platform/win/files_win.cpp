#include <windows.h>

#include <limits>
#include <vector>

#include "platform/files.h"
#include "platform/win/last_error.h"
#include "platform/win/open_for_reading.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

// Writes all of `bytes`; the file counts as written only once it is closed.
bool WriteAndClose(win::ScopedHandle file, const std::string& bytes, bool flush) {
  size_t done = 0;
  while (done < bytes.size()) {
    const size_t left = bytes.size() - done;
    const DWORD chunk = left > (std::numeric_limits<DWORD>::max)()
                            ? (std::numeric_limits<DWORD>::max)()
                            : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!::WriteFile(file.Get(), bytes.data() + done, chunk, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  // On the disk before anything takes the file for complete.
  if (flush && !::FlushFileBuffers(file.Get())) return false;
  return ::CloseHandle(file.Take()) != 0;
}

class WinFiles : public Files {
 public:
  Result<std::string> ReadAll(const std::string& path) override {
    std::string bytes;
    const Status read =
        ReadInChunks(path, [&bytes](const char* run, size_t size) { bytes.append(run, size); });
    if (!read) return Result<std::string>::Fail(read.error());
    return Result<std::string>::Ok(std::move(bytes));
  }

  Status ReadInChunks(const std::string& path, const ChunkSink& sink) override {
    win::ScopedHandle file = win::OpenForReading(path, win::Reach::kDrivesAndShares);
    if (!file.IsValid()) return Status::Fail(win::LastError());
    std::vector<char> chunk(kReadChunkBytes);
    for (;;) {
      DWORD read = 0;
      if (!::ReadFile(file.Get(), chunk.data(), static_cast<DWORD>(chunk.size()), &read, nullptr))
        return Status::Fail(win::LastError());
      if (read == 0) return Status::Ok();
      sink(chunk.data(), read);
    }
  }

  Status WriteAll(const std::string& path, const std::string& bytes) override {
    win::ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return Status::Fail(win::LastError());
    if (!WriteAndClose(std::move(file), bytes, false)) return Status::Fail(win::LastError());
    return Status::Ok();
  }

  Status CreateNew(const std::string& path, const std::string& bytes) override {
    win::ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return Status::Fail(win::LastError());
    if (!WriteAndClose(std::move(file), bytes, true)) {
      const uint32_t error = win::LastError();
      ::DeleteFileA(path.c_str());
      return Status::Fail(error);
    }
    return Status::Ok();
  }

  Status Remove(const std::string& path) override {
    if (!::DeleteFileA(path.c_str())) return Status::Fail(win::LastError());
    return Status::Ok();
  }

  Status RemoveUnused(const std::string& path) override {
    // No sharing: the open fails while any other handle holds the file, and
    // nobody can open it between this open and the removal on close.
    win::ScopedHandle file(::CreateFileA(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
                                         nullptr));
    if (!file.IsValid()) return Status::Fail(win::LastError());
    if (!::CloseHandle(file.Take())) return Status::Fail(win::LastError());
    return Status::Ok();
  }

  Status Rename(const std::string& from, const std::string& to) override {
    if (!::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return Status::Fail(win::LastError());
    return Status::Ok();
  }

  Status Replace(const std::string& replaced, const std::string& replacement,
                 const std::string& backup) override {
    if (!::ReplaceFileA(replaced.c_str(), replacement.c_str(), backup.c_str(),
                        REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
      return Status::Fail(win::LastError());
    return Status::Ok();
  }

  bool Exists(const std::string& path) override {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  Result<std::string> CurrentDirectory(uint32_t bufferCharacters) override {
    std::vector<char> buffer(bufferCharacters + 1, '\0');
    // A directory that does not fit is answered with the size it needs.
    const DWORD length = ::GetCurrentDirectoryA(bufferCharacters, buffer.data());
    if (length == 0) return Result<std::string>::Fail(win::LastError());
    if (length >= bufferCharacters) return Result<std::string>::Fail(kErrorInsufficientBuffer);
    return Result<std::string>::Ok(std::string(buffer.data(), length));
  }
};

}  // namespace

Files& GetFiles() {
  static WinFiles files;
  return files;
}

}  // namespace platform
