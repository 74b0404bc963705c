// Which forms of a full path (as GetFullPathName gives it) name a file that a
// read can take as a plain file: a drive path or a path on a network share.
// Device paths are refused: a pipe or a device can block a read for good, and
// a pipe's server can act as whoever connects to it. So are the names the
// system reserves for devices (NUL, COM1.dll, CONIN$), which systems turn
// into devices in different ways, wherever they stand.
#pragma once

#include <cctype>
#include <string>

namespace platform {
namespace path_forms {

inline bool IsSeparator(char c) { return c == '\\' || c == '/'; }

inline bool StartsWith(const std::string& path, const char* prefix) {
  size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    if (i >= path.size()) return false;
    const char want = prefix[i];
    const char have = path[i];
    if (want == '\\' ? !IsSeparator(have)
                     : std::toupper(static_cast<unsigned char>(have)) !=
                           std::toupper(static_cast<unsigned char>(want))) {
      return false;
    }
  }
  return true;
}

// "X:\" and what follows.
inline bool IsDrivePath(const std::string& path, size_t at) {
  return path.size() >= at + 3 && std::isalpha(static_cast<unsigned char>(path[at])) &&
         path[at + 1] == ':' && IsSeparator(path[at + 2]);
}

inline std::string Component(const std::string& path, size_t& at) {
  const size_t begin = at;
  while (at < path.size() && !IsSeparator(path[at])) ++at;
  return path.substr(begin, at - begin);
}

inline bool SameWord(const std::string& a, const char* b) {
  return a.size() == std::char_traits<char>::length(b) && StartsWith(a, b);
}

// "server\share\..." from `at`: a named server and share, and something in
// the share. The pipe and mailslot shares are devices.
inline bool IsSharePath(const std::string& path, size_t at) {
  const std::string server = Component(path, at);
  if (server.empty() || server == "." || server == "?" || at >= path.size()) return false;
  ++at;
  const std::string share = Component(path, at);
  if (share.empty() || SameWord(share, "pipe") || SameWord(share, "mailslot")) return false;
  return at + 1 < path.size();
}

// The last name of `path` is one the system takes for a device, whatever
// its extension: CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, CONIN$, CONOUT$.
inline bool NamesDevice(const std::string& path) {
  size_t begin = path.size();
  while (begin > 0 && !IsSeparator(path[begin - 1])) --begin;
  size_t end = path.find_first_of(".:", begin);
  if (end == std::string::npos) end = path.size();
  while (end > begin && path[end - 1] == ' ') --end;
  const std::string name = path.substr(begin, end - begin);
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (SameWord(name, device)) return true;
  }
  return name.size() == 4 && (StartsWith(name, "COM") || StartsWith(name, "LPT")) &&
         name[3] >= '1' && name[3] <= '9';
}

}  // namespace path_forms

// True for "X:\...", "\\server\share\...", "\\?\X:\..." and
// "\\?\UNC\server\share\..." that name no device; false for every other
// form ("\\.\", "\??\", volumes, physical drives, named pipes and mailslots,
// relative paths).
inline bool IsDiskOrSharePath(const std::string& fullPath) {
  using namespace path_forms;
  if (NamesDevice(fullPath)) return false;
  if (IsDrivePath(fullPath, 0)) return true;
  if (StartsWith(fullPath, "\\\\?\\UNC\\")) return IsSharePath(fullPath, 8);
  if (StartsWith(fullPath, "\\\\?\\")) return IsDrivePath(fullPath, 4);
  if (StartsWith(fullPath, "\\\\.\\") || StartsWith(fullPath, "\\??\\")) return false;
  if (StartsWith(fullPath, "\\\\")) return IsSharePath(fullPath, 2);
  return false;
}

// True only for "X:\...": what a name from outside text may read. Shares
// are refused as well, so that no such name makes this program connect to
// a server; so are the "\\?\" forms, which pass names to the system
// unchecked.
inline bool IsDiskPath(const std::string& fullPath) {
  return path_forms::IsDrivePath(fullPath, 0) && !path_forms::NamesDevice(fullPath);
}

}  // namespace platform
