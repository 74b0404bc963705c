// Named mutexes: CreateMutexA, GetLastError, ReleaseMutex, CloseHandle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/win32_errors.h"

namespace platform {

// A mutex handle; the owner closes it on destruction.
class MutexHandle {
 public:
  virtual ~MutexHandle() = default;
  MutexHandle() = default;
  MutexHandle(const MutexHandle&) = delete;
  MutexHandle& operator=(const MutexHandle&) = delete;
  virtual void Release() = 0;
};

struct CreatedMutex {
  std::unique_ptr<MutexHandle> handle;  // null when creation failed
  uint32_t lastError = 0;               // GetLastError right after the call
};

class Mutexes {
 public:
  virtual ~Mutexes() = default;
  // CreateMutexA without security attributes, not initially owned.
  virtual CreatedMutex Create(const std::string& name) = 0;
};

Mutexes& GetMutexes();

}  // namespace platform
