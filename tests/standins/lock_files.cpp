// Another program holding the product's files: every argument but the last
// opened with no sharing at all. Writes the last argument once they are all
// held, then waits to be ended.
#include <windows.h>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  for (int i = 1; i < argc - 1; ++i) {
    // Held until the process ends.
    HANDLE held = ::CreateFileA(argv[i], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) return 1;
  }
  HANDLE ready = ::CreateFileA(argv[argc - 1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (ready == INVALID_HANDLE_VALUE) return 1;
  ::CloseHandle(ready);
  ::Sleep(INFINITE);
  return 0;
}
