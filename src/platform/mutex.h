// Named mutexes: CreateMutexA, GetLastError, ReleaseMutex, CloseHandle.
#pragma once

#include <memory>
#include <string>

#include "platform/result.h"
#include "platform/win32_errors.h"

namespace platform {

// A mutex handle; the owner closes it on destruction.
class MutexHandle {
 public:
  virtual ~MutexHandle() = default;
  MutexHandle() = default;
  MutexHandle(const MutexHandle&) = delete;
  MutexHandle& operator=(const MutexHandle&) = delete;
  // ReleaseMutex; a mutex this thread does not own stays as it is.
  virtual void Release() = 0;
};

struct CreatedMutex {
  std::unique_ptr<MutexHandle> handle;
  // The name was held already (ERROR_ALREADY_EXISTS right after the call):
  // the handle is to that mutex.
  bool alreadyExisted = false;
};

class Mutexes {
 public:
  virtual ~Mutexes() = default;
  // CreateMutexA without security attributes, not initially owned; fails
  // with its code when it gives no handle.
  virtual Result<CreatedMutex> Create(const std::string& name) = 0;
};

Mutexes& GetMutexes();

}  // namespace platform
