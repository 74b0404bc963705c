// Whole-file reading and writing, whether a path exists, and the process's
// current directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/result.h"
#include "platform/win32_errors.h"

namespace platform {

// One run of a file's bytes, valid only during the call.
using ChunkSink = std::function<void(const char* bytes, size_t size)>;
constexpr size_t kReadChunkBytes = 64 * 1024;

class Files {
 public:
  virtual ~Files() = default;
  // The file's bytes, unchanged; fails when it cannot be opened or read.
  // The path is made full first (GetFullPathNameA) and must then name a
  // regular file by a drive or share path (IsDiskOrSharePath; any other path
  // fails with kErrorInvalidName); the file is opened anonymously
  // (SECURITY_SQOS_PRESENT | SECURITY_ANONYMOUS) and read only when it is a
  // disk file (FILE_TYPE_DISK) and no folder (kErrorAccessDenied otherwise).
  virtual Result<std::string> ReadAll(const std::string& path) = 0;
  // The same file, under the same rules, handed to `sink` in order, one run
  // of at most kReadChunkBytes at a time, so that a large file never sits in
  // memory whole. Fails when the file cannot be opened, or when a read fails
  // part way (the runs already handed over stand).
  virtual Status ReadInChunks(const std::string& path, const ChunkSink& sink) = 0;
  // Creates or truncates `path` and writes `bytes` unchanged; fails when the
  // file cannot be opened or the writing or closing fails.
  virtual Status WriteAll(const std::string& path, const std::string& bytes) = 0;
  // CreateFileA with CREATE_NEW and no sharing, so that nobody opens the
  // file while it is written; `bytes` written unchanged and flushed to the
  // disk (FlushFileBuffers) before the file is closed. A file, or a link, that
  // already holds the name is never opened: fails with kErrorFileExists. When
  // the writing, flushing or closing fails, the file is removed again.
  virtual Status CreateNew(const std::string& path, const std::string& bytes) = 0;
  // DeleteFileA.
  virtual Status Remove(const std::string& path) = 0;
  // Removes the file only when no handle holds it: opened for DELETE with no
  // sharing and FILE_FLAG_DELETE_ON_CLOSE, so that a file another program is
  // writing stays (ERROR_SHARING_VIOLATION).
  virtual Status RemoveUnused(const std::string& path) = 0;
  // MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH):
  // `to` is replaced by `from` in one rename, or stays as it was.
  virtual Status Rename(const std::string& from, const std::string& to) = 0;
  // ReplaceFileA(replaced, replacement, backup, REPLACEFILE_IGNORE_MERGE_ERRORS):
  // `replaced` must exist; it takes the bytes of `replacement` and keeps its
  // own attributes and access rights, and its earlier bytes go to `backup`
  // (a file there is replaced). Fails with ReplaceFileA's codes; after
  // kErrorUnableToMoveReplacement2 the earlier file is left under `backup`.
  virtual Status Replace(const std::string& replaced, const std::string& replacement,
                         const std::string& backup) = 0;
  // GetFileAttributesA finds a file or folder at `path`. A question and not a
  // call that fails: a path that cannot be looked at is no file the program
  // can use (FileSystem::Attributes gives the code).
  virtual bool Exists(const std::string& path) = 0;
  // GetCurrentDirectoryA into a buffer of `bufferCharacters` (the NUL
  // included); a directory that does not fit fails, with
  // kErrorInsufficientBuffer where the call answers the size it needs (Wine
  // answers a directory past MAX_PATH with ERROR_FILENAME_EXCED_RANGE).
  virtual Result<std::string> CurrentDirectory(uint32_t bufferCharacters) = 0;
};

Files& GetFiles();

}  // namespace platform
