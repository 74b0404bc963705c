// Byte fixtures for the event logs: EVENTLOGRECORDs narrow and wide, and
// message-table resources.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace event_fixtures {

inline void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

struct Record {
  uint32_t timeGenerated = 0;
  uint32_t eventId = 0;
  uint16_t eventType = 1;
  std::string source;
  std::u16string wideSource;  // when set, the wide record's source in its place
  std::vector<std::string> strings;
  int numStringsOverride = -1;
};

// Text as the record stores it: narrow bytes, or UTF-16 of ASCII.
inline std::string Encoded(const std::string& text, bool wide) {
  if (!wide) return text + std::string(1, '\0');
  std::string out;
  for (char c : text) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out + std::string(2, '\0');
}

inline std::string Encoded(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out + std::string(2, '\0');
}

inline std::vector<uint8_t> Build(const Record& r, bool wide = false) {
  const std::string source =
      wide && !r.wideSource.empty() ? Encoded(r.wideSource) : Encoded(r.source, wide);
  std::string tail = source + Encoded("SCANNER-PC", wide);
  while ((56 + tail.size()) % 4) tail.push_back('\0');
  const size_t stringOffset = 56 + tail.size();
  std::string strings;
  for (const std::string& s : r.strings) strings += Encoded(s, wide);
  const size_t dataOffset = stringOffset + strings.size();
  std::string padding;
  while ((dataOffset + padding.size() + 4) % 4) padding.push_back('\0');
  const size_t length = dataOffset + padding.size() + 4;
  std::vector<uint8_t> b(length, 0);
  Put32(b, 0, static_cast<uint32_t>(length));
  Put32(b, 4, 0x654C664C);  // "LfLe"
  Put32(b, 8, 1);
  Put32(b, 12, r.timeGenerated);
  Put32(b, 16, r.timeGenerated);
  Put32(b, 20, r.eventId);
  Put16(b, 24, r.eventType);
  Put16(b, 26, r.numStringsOverride >= 0 ? static_cast<uint32_t>(r.numStringsOverride)
                                         : static_cast<uint32_t>(r.strings.size()));
  Put32(b, 36, static_cast<uint32_t>(stringOffset));
  Put32(b, 48, 0);
  Put32(b, 52, static_cast<uint32_t>(dataOffset));
  for (size_t i = 0; i < tail.size(); ++i) b[56 + i] = static_cast<uint8_t>(tail[i]);
  for (size_t i = 0; i < strings.size(); ++i) b[stringOffset + i] = static_cast<uint8_t>(strings[i]);
  Put32(b, length - 4, static_cast<uint32_t>(length));
  return b;
}

// A message table with one block per run of consecutive numbers; texts are
// stored as Unicode entries, or as the ANSI bytes given.
inline std::vector<uint8_t> MessageTable(const std::map<uint32_t, std::string>& messages,
                                         bool unicode = true) {
  std::vector<std::pair<uint32_t, uint32_t>> runs;
  for (const auto& [id, text] : messages) {
    if (!runs.empty() && runs.back().second + 1 == id) {
      runs.back().second = id;
    } else {
      runs.push_back({id, id});
    }
  }
  std::vector<uint8_t> b(4 + runs.size() * 12, 0);
  Put32(b, 0, static_cast<uint32_t>(runs.size()));
  for (size_t i = 0; i < runs.size(); ++i) {
    Put32(b, 4 + i * 12, runs[i].first);
    Put32(b, 8 + i * 12, runs[i].second);
    Put32(b, 12 + i * 12, static_cast<uint32_t>(b.size()));
    for (uint32_t id = runs[i].first; id <= runs[i].second; ++id) {
      std::string text = Encoded(messages.at(id), unicode);
      while (text.size() % 4) text.push_back('\0');
      const size_t at = b.size();
      b.resize(at + 4 + text.size(), 0);
      Put16(b, at, static_cast<uint32_t>(4 + text.size()));
      Put16(b, at + 2, unicode ? 1 : 0);
      for (size_t k = 0; k < text.size(); ++k) b[at + 4 + k] = static_cast<uint8_t>(text[k]);
    }
  }
  return b;
}

// Seconds since 1970 of a UTC date and time.
inline uint32_t Seconds(int year, int month, int day, int hour = 0, int minute = 0,
                        int second = 0) {
  int64_t y = year - (month <= 2);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t days = era * 146097 + doe - 719468;
  return static_cast<uint32_t>(days * 86400 + hour * 3600 + minute * 60 + second);
}

}  // namespace event_fixtures
