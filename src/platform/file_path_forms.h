// Which forms of a full path (as GetFullPathName gives it) name a file that a
// read can take as a plain file: a drive path or a path on a network share.
// Device paths are refused: a pipe or a device can block a read for good, and
// a pipe's server can act as whoever connects to it. So are the names the
// system reserves for devices (NUL, COM1.dll, COM or LPT with a superscript
// digit, CONIN$), which systems turn into devices in different ways, wherever
// they stand.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/code_page.h"

namespace platform {
namespace path_forms {

template <typename Char>
bool IsSeparator(Char c) {
  return c == '\\' || c == '/';
}

// Only ASCII letters: the names compared here are ASCII.
template <typename Char>
Char AsciiUpper(Char c) {
  return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

template <typename Text>
bool StartsWith(const Text& path, const char* prefix) {
  size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    if (i >= path.size()) return false;
    const auto want = static_cast<typename Text::value_type>(prefix[i]);
    const auto have = path[i];
    if (want == '\\' ? !IsSeparator(have) : AsciiUpper(have) != AsciiUpper(want)) return false;
  }
  return true;
}

// "X:\" and what follows.
template <typename Text>
bool IsDrivePath(const Text& path, size_t at) {
  return path.size() >= at + 3 && AsciiUpper(path[at]) >= 'A' && AsciiUpper(path[at]) <= 'Z' &&
         path[at + 1] == ':' && IsSeparator(path[at + 2]);
}

inline std::string Component(const std::string& path, size_t& at) {
  const size_t begin = at;
  while (at < path.size() && !IsSeparator(path[at])) ++at;
  return path.substr(begin, at - begin);
}

template <typename Text>
bool SameWord(const Text& a, const char* b) {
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

// The last name of `path`, as the system reads it, is one the system takes
// for a device, whatever its extension: CON, PRN, AUX, NUL, COM1-COM9,
// LPT1-LPT9, COM and LPT with a superscript one, two or three, CONIN$,
// CONOUT$.
inline bool NamesDevice(const std::u16string& path) {
  size_t begin = path.size();
  while (begin > 0 && !IsSeparator(path[begin - 1])) --begin;
  size_t end = path.find_first_of(u".:", begin);
  if (end == std::u16string::npos) end = path.size();
  while (end > begin && path[end - 1] == u' ') --end;
  const std::u16string name = path.substr(begin, end - begin);
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (SameWord(name, device)) return true;
  }
  if (name.size() != 4 || !(StartsWith(name, "COM") || StartsWith(name, "LPT"))) return false;
  const char16_t digit = name[3];
  return (digit >= u'1' && digit <= u'9') || digit == u'\u00b9' || digit == u'\u00b2' ||
         digit == u'\u00b3';
}

// `path` as the system reads it, in UTF-16: the ANSI code page decides what
// a byte above 0x7F is (0xB9 is a superscript one in code page 1252 and a
// letter in code page 1250). ASCII reads the same in every ANSI code page.
inline std::optional<std::u16string> WideForm(const std::string& path) {
  bool ascii = true;
  for (const char c : path) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return std::u16string(path.begin(), path.end());
  Result<std::u16string> wide = GetCodePage().ToUtf16(path);
  if (!wide) return std::nullopt;
  return std::move(*wide);
}

// A name that the code page cannot read is taken for a device: what the
// system would make of it is not known.
inline bool NamesDevice(const std::string& path) {
  const std::optional<std::u16string> wide = WideForm(path);
  return !wide || NamesDevice(*wide);
}

// The folders that hold the file at a drive path, from the drive's root
// down: "C:\", "C:\a" and "C:\a\b" for "C:\a\b\m.dll".
inline std::vector<std::u16string> FoldersFromRoot(const std::u16string& drivePath) {
  std::vector<std::u16string> folders;
  if (!IsDrivePath(drivePath, 0)) return folders;
  folders.push_back(drivePath.substr(0, 3));
  for (size_t at = 3; at + 1 < drivePath.size(); ++at) {
    if (IsSeparator(drivePath[at]) && !IsSeparator(drivePath[at - 1]))
      folders.push_back(drivePath.substr(0, at));
  }
  return folders;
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

// Where the system says an opened file is (GetFinalPathNameByHandleW,
// "\\?\X:\..."), on the drive that `claimedPath` ("X:\...") names. A file
// that a link has taken to another drive, to a share ("\\?\UNC\...") or to
// a volume without a drive letter ("\\?\Volume{...}\...") does not land
// where its path claims.
inline bool LandsOnClaimedDrive(const std::u16string& finalPath, const std::u16string& claimedPath) {
  using namespace path_forms;
  return StartsWith(finalPath, "\\\\?\\") && IsDrivePath(finalPath, 4) &&
         IsDrivePath(claimedPath, 0) && AsciiUpper(finalPath[4]) == AsciiUpper(claimedPath[0]);
}

}  // namespace platform
