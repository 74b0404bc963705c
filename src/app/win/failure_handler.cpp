#include "app/win/failure_handler.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "app/report_file.h"

namespace app {

namespace {

// The log is passed as Notepad's whole parameter string: Notepad takes the
// rest of its command line as one file name, spaces included.
bool OpenLogInNotepad() {
  try {
    const std::string logPath = LogFilePath();
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    info.lpFile = "notepad.exe";
    info.lpParameters = logPath.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExA(&info) != FALSE;
  } catch (...) {
    return false;
  }
}

LONG WINAPI UnhandledFailureFilter(EXCEPTION_POINTERS*) {
  if (OpenLogInNotepad()) std::exit(0);
  return EXCEPTION_EXECUTE_HANDLER;
}

void OnTerminate() { ShowLogAndEnd(); }

}  // namespace

void InstallFailureHandler() {
  ::SetUnhandledExceptionFilter(UnhandledFailureFilter);
  std::set_terminate(OnTerminate);
}

void ShowLogAndEnd() {
  if (OpenLogInNotepad()) std::exit(0);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace app
