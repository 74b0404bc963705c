#include "app/win/failure_handler.h"

#include <windows.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "app/report_file.h"

namespace app {

namespace {

// Worked out when the handler is installed: by the time a failure comes, Save
// As may have moved the working directory, and memory may be short.
std::string g_notepadPath;
std::vector<char> g_notepadCommandLine;

std::string WindowsFolder() {
  char folder[MAX_PATH] = {};
  const UINT length = ::GetSystemWindowsDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::string();
  return std::string(folder, length);
}

void PrepareNotepad() {
  g_notepadPath.clear();
  g_notepadCommandLine.clear();
  const std::string folder = WindowsFolder();
  const std::string logPath = LogFilePath();
  if (folder.empty() || logPath.empty()) return;
  g_notepadPath = folder + "\\notepad.exe";
  // Both quoted: the log path may hold spaces.
  const std::string commandLine = "\"" + g_notepadPath + "\" \"" + logPath + "\"";
  g_notepadCommandLine.assign(commandLine.begin(), commandLine.end());
  g_notepadCommandLine.push_back('\0');
}

// Notepad by its full path in the Windows folder: a bare name would be
// looked for in the working directory first.
bool OpenLogInNotepad() {
  if (g_notepadPath.empty()) return false;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process = {};
  if (!::CreateProcessA(g_notepadPath.c_str(), g_notepadCommandLine.data(), nullptr, nullptr,
                        FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return false;
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return true;
}

LONG WINAPI UnhandledFailureFilter(EXCEPTION_POINTERS*) {
  if (OpenLogInNotepad()) std::exit(0);
  return EXCEPTION_EXECUTE_HANDLER;
}

void OnTerminate() { ShowLogAndEnd(); }

}  // namespace

void InstallFailureHandler() {
  PrepareNotepad();
  ::SetUnhandledExceptionFilter(UnhandledFailureFilter);
  std::set_terminate(OnTerminate);
}

void ShowLogAndEnd() {
  if (OpenLogInNotepad()) std::exit(0);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace app
