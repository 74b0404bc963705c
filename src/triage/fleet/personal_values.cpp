#include "triage/fleet/personal_values.h"

#include <algorithm>
#include <array>
#include <vector>

#include "triage/fleet/token_rule.h"

namespace triage {
namespace {

// ASCII only, as the C locale the program runs in has them.
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
bool IsAsciiAlnum(unsigned char c) { return IsDigit(c) || IsAlpha(c); }
bool IsHex(unsigned char c) { return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Profile folders that belong to no person.
constexpr std::array<const char*, 6> kSharedProfiles = {
    "Public", "Default", "Default User", "All Users", "LocalService", "NetworkService"};

// Left parts of a backslash pair that are no domain: device enumerators,
// registry roots, built-in authorities.
constexpr std::array<const char*, 22> kNotDomains = {
    "USB",  "PCI",     "HDAUDIO", "ACPI",    "HID",       "ROOT",    "SWD",     "STORAGE",
    "SCSI", "IDE",     "DISPLAY", "BTH",     "HKLM",      "HKCU",    "HKCR",    "HKU",
    "AUTHORITY", "BUILTIN", "SERVICE", "SOFTWARE", "SYSTEM", "Device"};
constexpr std::array<const char*, 4> kNotUsers = {"SYSTEM", "LOCAL SERVICE", "NETWORK SERVICE",
                                                  "Administrators"};

template <size_t N>
bool InList(const std::array<const char*, N>& list, std::string_view value) {
  for (const char* entry : list)
    if (EqualsNoCase(value, entry)) return true;
  return false;
}

// C:\Users\NAME\ and C:\Documents and Settings\NAME\ (a name may hold blanks).
template <typename Sink>
void FindProfileUsers(std::string_view line, const Sink& sink) {
  for (std::string_view folder : {std::string_view("\\Users\\"),
                                  std::string_view("\\Documents and Settings\\")}) {
    for (size_t i = line.find('\\');
         i != std::string_view::npos && i + folder.size() <= line.size();
         i = line.find('\\', i + 1)) {
      if (!EqualsNoCase(line.substr(i, folder.size()), folder)) continue;
      const size_t begin = i + folder.size();
      size_t end = begin;
      while (end < line.size() && line[end] != '\\' && line[end] != ';' && line[end] != '"' &&
             line[end] != '\t' && line[end] != '\r')
        ++end;
      std::string_view name = line.substr(begin, end - begin);
      while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
      if (!name.empty() && !InList(kSharedProfiles, name)) sink(PersonalKind::kUser, name);
    }
  }
}

// Bytes of names as the shapes take them: anything from 0x80 on, '_', '-'.
bool IsNameByte(unsigned char c) { return c >= 0x80 || IsAsciiAlnum(c) || c == '_' || c == '-'; }

bool IsAccountByte(unsigned char c) { return IsNameByte(c) || c == '.' || c == '$'; }

// Whether `c` is one of the few bytes of `set`: compared in place, as it is
// asked at each byte of a stretch.
bool IsOneOf(char c, std::string_view set) {
  for (const char member : set)
    if (member == c) return true;
  return false;
}

// DOMAIN\user standing alone: one backslash, nothing path-like after it.
template <typename Sink>
void FindDomainUsers(std::string_view line, const Sink& sink) {
  for (size_t slash = line.find('\\', 1);
       slash != std::string_view::npos && slash + 1 < line.size();
       slash = line.find('\\', slash + 1)) {
    size_t begin = slash;
    while (begin > 0 && IsAccountByte(static_cast<unsigned char>(line[begin - 1]))) --begin;
    size_t end = slash + 1;
    while (end < line.size() && IsAccountByte(static_cast<unsigned char>(line[end]))) ++end;
    if (begin == slash || end == slash + 1 || slash - begin > 15) continue;
    if (begin > 0 && !IsOneOf(line[begin - 1], " \t\"'(=,;")) continue;
    if (end < line.size() && !IsOneOf(line[end], " \t\r\"'),;")) continue;
    // A folder name of a path with blanks ("Lumora II\log.txt") is no domain.
    size_t left = begin;
    while (left > 0 && !IsOneOf(line[left - 1], ";\"\t=(,") && line[left - 1] != '\\') --left;
    if (left > 0 && line[left - 1] == '\\') continue;
    const std::string_view domain = line.substr(begin, slash - begin);
    const std::string_view user = line.substr(slash + 1, end - slash - 1);
    if (InList(kNotDomains, domain) || InList(kNotUsers, user)) continue;
    sink(PersonalKind::kHost, domain);
    sink(PersonalKind::kUser, user);
  }
}

bool IsIpv4(std::string_view text) {
  int parts = 0;
  size_t i = 0;
  while (i <= text.size()) {
    size_t digits = 0;
    int value = 0;
    while (i < text.size() && IsDigit(static_cast<unsigned char>(text[i])) && digits < 4) {
      value = value * 10 + (text[i] - '0');
      ++i;
      ++digits;
    }
    if (digits == 0 || digits > 3 || value > 255) return false;
    ++parts;
    if (i == text.size()) break;
    if (text[i] != '.') return false;
    ++i;
  }
  return parts == 4;
}

// \\HOST\ of a share path; a host given as an address is an address.
template <typename Sink>
void FindShareHosts(std::string_view line, const Sink& sink) {
  for (size_t i = line.find('\\'); i != std::string_view::npos && i + 2 < line.size();
       i = line.find('\\', i + 1)) {
    if (line[i + 1] != '\\' || (i > 0 && line[i - 1] == '\\')) continue;
    size_t end = i + 2;
    while (end < line.size() && (IsNameByte(static_cast<unsigned char>(line[end])) ||
                                 line[end] == '.'))
      ++end;
    if (end >= line.size() || line[end] != '\\') continue;
    const std::string_view host = line.substr(i + 2, end - i - 2);
    if (host.empty() || host == ".") continue;
    sink(IsIpv4(host) ? PersonalKind::kIp : PersonalKind::kHost, host);
  }
}

bool IsMac(std::string_view text) {
  if (text.size() != 17) return false;
  const char separator = text[2];
  if (separator != ':' && separator != '-') return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i % 3 == 2) {
      if (text[i] != separator) return false;
    } else if (!IsHex(static_cast<unsigned char>(text[i]))) {
      return false;
    }
  }
  return true;
}

// Hex groups between colons, "::" once at most; the last two groups may be
// written as a dotted IPv4 address (::ffff:192.168.7.21).
bool IsIpv6(std::string_view text) {
  int groups = 0;
  const size_t lastColon = text.rfind(':');
  if (lastColon != std::string_view::npos && text.find('.', lastColon) != std::string_view::npos) {
    if (!IsIpv4(text.substr(lastColon + 1))) return false;
    groups = 2;
    text = text.substr(0, lastColon + 1);
    if (text.size() < 2 || text[text.size() - 2] != ':') text.remove_suffix(1);
  }
  if (text.find('.') != std::string_view::npos) return false;
  int colons = 0;
  bool compressed = false;
  bool digit = groups > 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ':') {
      ++colons;
      if (i + 1 < text.size() && text[i + 1] == ':') {
        if (compressed) return false;
        compressed = true;
        ++colons;
        ++i;
      }
      ++i;
      continue;
    }
    size_t length = 0;
    while (i < text.size() && IsHex(static_cast<unsigned char>(text[i]))) {
      digit = digit || IsDigit(static_cast<unsigned char>(text[i]));
      ++i;
      ++length;
    }
    if (length == 0 || length > 4) return false;
    ++groups;
  }
  if (colons < 2 || !digit || groups < 2) return false;
  return compressed ? groups <= 7 : groups == 8;
}

// Each longest run of the bytes that `inRun` takes that holds a `mark`,
// without the separator `edge` at its ends. A run without one is no
// candidate, and is passed over at the speed of memchr.
template <typename Pred, typename Visit>
void ForEachRunWith(std::string_view line, Pred inRun, char mark, char edge, Visit visit) {
  for (size_t at = line.find(mark); at != std::string_view::npos;) {
    size_t begin = at;
    while (begin > 0 && inRun(static_cast<unsigned char>(line[begin - 1]))) --begin;
    size_t end = at + 1;
    while (end < line.size() && inRun(static_cast<unsigned char>(line[end]))) ++end;
    std::string_view run = line.substr(begin, end - begin);
    while (!run.empty() && run.front() == edge) run.remove_prefix(1);
    while (!run.empty() && run.back() == edge) run.remove_suffix(1);
    if (!run.empty()) visit(run);
    at = line.find(mark, end);
  }
}

// Whether the line says "IP", "address" in any case, or holds a URL.
bool SpeaksOfAddresses(std::string_view line) {
  if (line.find("IP") != std::string_view::npos || line.find("://") != std::string_view::npos)
    return true;
  // Looked for at each 'd' that may be its second letter, of which a line
  // holds few.
  for (const char d : {'d', 'D'})
    for (size_t at = line.find(d, 1); at != std::string_view::npos; at = line.find(d, at + 1))
      if (EqualsNoCase(line.substr(at - 1, 7), "address")) return true;
  return false;
}

// Candidates only: where they stand as tokens is for the caller's rule.
template <typename Sink>
void FindAddresses(std::string_view line, const Sink& sink) {
  // A MAC address has its first separator at its third byte: only the
  // places two bytes before a ':' or a '-' are looked at, from the left.
  constexpr size_t kMacSize = 17;
  if (line.size() >= kMacSize) {
    const size_t lastPlace = line.size() - kMacSize;
    size_t colon = line.find(':', 2), dash = line.find('-', 2);
    for (size_t at = std::min(colon, dash); at != std::string_view::npos && at - 2 <= lastPlace;
         at = std::min(colon, dash)) {
      const std::string_view place = line.substr(at - 2, kMacSize);
      if (IsMac(place)) sink(PersonalKind::kMac, place);
      (at == colon ? colon : dash) = line.find(line[at], at + 1);
    }
  }
  // An IPv6 address has two colons at least.
  ForEachRunWith(
      line, [](unsigned char c) { return IsHex(c) || c == ':' || c == '.'; }, ':', '.',
      [&](std::string_view run) {
        if (std::count(run.begin(), run.end(), ':') < 2) return;
        // A colon that ends a sentence is no part of the address.
        if (run.size() >= 2 && run.back() == ':' && run[run.size() - 2] != ':')
          run.remove_suffix(1);
        if (!IsIpv6(run)) return;
        sink(PersonalKind::kIp, run);
        const size_t lastColon = run.rfind(':');
        if (run.find('.', lastColon) != std::string_view::npos)
          sink(PersonalKind::kIp, run.substr(lastColon + 1));
      });
  // Dotted addresses look like version numbers; only lines that speak of an
  // address are searched for them.
  if (!SpeaksOfAddresses(line)) return;
  ForEachRunWith(
      line, [](unsigned char c) { return IsDigit(c) || c == '.'; }, '.', '.',
      [&](std::string_view run) {
        if (IsIpv4(run)) sink(PersonalKind::kIp, run);
      });
}

bool IsMailLocalByte(unsigned char c) {
  return IsAsciiAlnum(c) || std::string_view("._%+-").find(static_cast<char>(c)) !=
                                std::string_view::npos;
}

template <typename Sink>
void FindMail(std::string_view line, const Sink& sink) {
  for (size_t at = line.find('@', 1); at != std::string_view::npos && at + 1 < line.size();
       at = line.find('@', at + 1)) {
    size_t begin = at;
    while (begin > 0 && IsMailLocalByte(static_cast<unsigned char>(line[begin - 1]))) --begin;
    size_t end = at + 1;
    while (end < line.size() && (IsAsciiAlnum(static_cast<unsigned char>(line[end])) ||
                                 line[end] == '.' || line[end] == '-'))
      ++end;
    while (end > at + 1 && line[end - 1] == '.') --end;
    const std::string_view domain = line.substr(at + 1, end - at - 1);
    const size_t dot = domain.rfind('.');
    if (begin == at || dot == std::string_view::npos || domain.size() - dot < 3) continue;
    bool alphaEnd = true;
    for (char c : domain.substr(dot + 1))
      alphaEnd = alphaEnd && IsAlpha(static_cast<unsigned char>(c));
    if (alphaEnd) sink(PersonalKind::kMail, line.substr(begin, end - begin));
  }
}

}  // namespace

const char* PseudonymPrefix(PersonalKind kind) {
  switch (kind) {
    case PersonalKind::kUser: return "user";
    case PersonalKind::kHost: return "host";
    case PersonalKind::kIp: return "ip";
    case PersonalKind::kMac: return "mac";
    case PersonalKind::kMail: return "mail";
    case PersonalKind::kSerial: return "serial";
  }
  return "value";
}

void FindPersonalValues(std::string_view line, const TextDecoder& decoder,
                        const PersonalValueSink& sink) {
  // Found where the replacement finds it: NUL bytes left out, and only
  // where it stands as a token by the one rule.
  std::string bytes;
  if (line.find('\0') != std::string_view::npos) {
    for (char c : line)
      if (c != '\0') bytes += c;
    line = bytes;
  }
  // Most lines hold no candidate, and most are plain ASCII: a line is read
  // as characters only when one is found in a line that is not.
  const bool ascii = IsPlainAscii(line);
  std::vector<TextUnit> units;
  bool decoded = false;
  const auto unitAt = [&units](size_t offset) {
    const auto found = std::lower_bound(
        units.begin(), units.end(), offset,
        [](const TextUnit& unit, size_t at) { return unit.begin < at; });
    return static_cast<size_t>(found - units.begin());
  };
  // A lambda, not a std::function: it is made for every line.
  const auto tokens = [&](PersonalKind kind, std::string_view value) {
    const size_t begin = static_cast<size_t>(value.data() - line.data());
    if (ascii) {
      if (IsAsciiToken(kind, line, begin, begin + value.size())) sink(kind, value);
      return;
    }
    if (!decoded) units = decoder.Decode(line);
    decoded = true;
    const size_t first = unitAt(begin);
    const size_t last = unitAt(begin + value.size());
    if (first >= units.size() || units[first].begin != begin) return;
    if (last < units.size() ? units[last].begin != begin + value.size()
                            : begin + value.size() != line.size())
      return;
    if (IsToken(kind, units, first, last)) sink(kind, value);
  };
  FindProfileUsers(line, tokens);
  FindDomainUsers(line, tokens);
  FindShareHosts(line, tokens);
  FindAddresses(line, tokens);
  FindMail(line, tokens);
}

}  // namespace triage
