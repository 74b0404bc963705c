// Stands in for the maker's mailer: keeps the command line it was started
// with in "RelayMail.record" beside itself, and nothing else.
#include <windows.h>

#include <string>

namespace {

std::string RecordPath() {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string record(path, length);
  const std::size_t dot = record.find_last_of('.');
  return record.substr(0, dot) + ".record";
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::string commandLine = ::GetCommandLineA();
  const std::string record = RecordPath();
  // Written aside and renamed, so a reader never sees half of it.
  const std::string partial = record + ".partial";
  HANDLE file = ::CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  const BOOL ok = ::WriteFile(file, commandLine.data(), static_cast<DWORD>(commandLine.size()),
                              &written, nullptr);
  ::CloseHandle(file);
  if (!ok || !::MoveFileExA(partial.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING)) return 1;
  return 0;
}
