// Installs the program's failure handler, then fails the way its argument
// names: "structured" raises an access violation nobody handles, "cpp" lets a
// C++ exception escape the entry point, "moved" first moves the working
// directory (as Save As may) and then fails as "structured" does.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "app/win/failure_handler.h"

using app::InstallFailureHandler;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  InstallFailureHandler();
  const char* kind = __argc >= 2 ? __argv[1] : "";
  if (std::strcmp(kind, "moved") == 0) {
    ::SetCurrentDirectoryA("C:\\");
    kind = "structured";
  }
  if (std::strcmp(kind, "structured") == 0) {
    ::RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
  } else if (std::strcmp(kind, "cpp") == 0) {
    throw std::runtime_error("escaped");
  }
  // Reaching here means the handler did not end the program.
  return 2;
}
