// Stands in for the running scanning software: holds its single-instance
// mutex until killed or for the given number of seconds.
//   hold_mutex.exe READY_FILE SECONDS
// READY_FILE is created once the mutex is held.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/win/scoped_handle.h"

using platform::win::ScopedHandle;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: hold_mutex READY_FILE SECONDS\n");
    return 2;
  }
  // The product's own name, written out here: the program under test must
  // find the mutex by that name.
  ScopedHandle mutex(::CreateMutexA(nullptr, TRUE, "LumoraII_SingleInstanceMutex"));
  if (!mutex.IsValid()) return 1;
  ScopedHandle ready(::CreateFileA(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!ready.IsValid()) return 1;
  ready.Close();
  ::Sleep(static_cast<DWORD>(std::atoi(argv[2])) * 1000);
  return 0;
}
