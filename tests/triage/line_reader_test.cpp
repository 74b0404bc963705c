// Reading a report from a file in chunks gives the lines reading it whole
// gives, wherever the chunks break.
#include "triage/input/line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "triage/temp_folder.h"

namespace triage_test {
namespace {

constexpr size_t kChunk = 1 << 20;  // the reader's chunk size

struct Read {
  std::vector<std::string> lines;
  bool endedWithLineEnd;
};

Read ReadAll(triage::LineReader& reader) {
  Read read{{}, true};
  std::string_view line;
  while (reader.Next(line)) read.lines.emplace_back(line);
  read.endedWithLineEnd = reader.endedWithLineEnd();
  return read;
}

Read FromFile(const std::string& text) {
  TempFolder folder;
  const std::string path = folder.Write("report.log", text);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  triage::LineReader reader(file);
  Read read = ReadAll(reader);
  std::fclose(file);
  return read;
}

TEST(LineReaderTest, ChunkBoundariesDoNotShowInTheLines) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      // CR the last byte of the first chunk, LF the first of the second.
      {"crlf across chunks", std::string(kChunk - 1, 'a') + "\r\nb\r\n"},
      {"lf the first byte of a chunk", std::string(kChunk, 'a') + "\nb\n"},
      {"a line of three chunks", "x\r\n" + std::string(3 * kChunk, 'c') + "\r\ny"},
      {"exactly one chunk", std::string(kChunk - 2, 'd') + "\r\n"},
      {"bare lf and a cut line", "one\ntwo\r\nthr"},
      {"empty lines", "\r\n\n\r\n"},
      {"nothing", ""},
  };
  for (const Case& c : cases) {
    triage::LineReader memory(c.text);
    const Read whole = ReadAll(memory);
    const Read chunked = FromFile(c.text);
    EXPECT_EQ(chunked.lines, whole.lines) << c.name;
    EXPECT_EQ(chunked.endedWithLineEnd, whole.endedWithLineEnd) << c.name;
  }
  triage::LineReader cut(std::string_view("one\ntwo\r\nthr"));
  EXPECT_EQ(ReadAll(cut).lines, (std::vector<std::string>{"one", "two", "thr"}));
}

// A line over the limit comes cut, says so and how long it was, and the
// reading goes on with the next line; a CR LF does not count.
TEST(LineReaderTest, CutsALineOverItsLimitAndReadsOn) {
  const size_t limit = triage::kLineLimit;
  const std::string text = std::string(kChunk + 10, 'z') + "\r\nnext\r\n" +
                           std::string(limit, 'y') + "\r\n" + std::string(limit + 1, 'x');
  TempFolder folder;
  std::FILE* file = std::fopen(folder.Write("binary.dat", text).c_str(), "rb");
  triage::LineReader reader(file);
  std::string_view line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_TRUE(reader.cut());
  EXPECT_EQ(reader.length(), kChunk + 10);
  EXPECT_EQ(line, std::string(limit, 'z'));
  ASSERT_TRUE(reader.Next(line));
  EXPECT_FALSE(reader.cut());
  EXPECT_EQ(line, "next");
  ASSERT_TRUE(reader.Next(line));
  EXPECT_FALSE(reader.cut()) << "exactly the limit, then CR LF";
  EXPECT_EQ(line.size(), limit);
  ASSERT_TRUE(reader.Next(line));
  EXPECT_TRUE(reader.cut());
  EXPECT_EQ(reader.length(), limit + 1);
  EXPECT_EQ(line.size(), limit);
  EXPECT_FALSE(reader.endedWithLineEnd());
  EXPECT_FALSE(reader.Next(line));
  std::fclose(file);
}

// UTF-16 LE lines of one blank, then a line whose character U+1F600, a
// surrogate pair, is split between the first two chunks of a file.
std::string Utf16Padding() {
  std::string text = "\xFF\xFE";
  while (text.size() + 6 <= kChunk - 2) text += std::string(" \0\r\0\n\0", 6);
  while (text.size() < kChunk - 2) text += std::string(" \0", 2);
  return text + std::string("\x3D\xD8\x00\xDE\r\0\n\0", 8);
}

// Notepad's "Unicode" is UTF-16 LE with a byte-order mark; "UTF-8" has a
// mark too. Either reads as the UTF-8 lines, from memory and across the
// chunks of a file.
TEST(LineReaderTest, ReportsSavedAsUtf8OrUtf16ReadAsUtf8) {
  const std::u16string wide = u"SYSTEM INFORMATION 2.2\r\nFu\u00DF \U0001F600 \u20AC\r\nend";
  std::string le = "\xFF\xFE";
  std::string be = "\xFE\xFF";
  for (const char16_t unit : wide) {
    le += static_cast<char>(unit & 0xFF);
    le += static_cast<char>(unit >> 8);
    be += static_cast<char>(unit >> 8);
    be += static_cast<char>(unit & 0xFF);
  }
  const std::vector<std::string> expected = {"SYSTEM INFORMATION 2.2",
                                             "Fu\xC3\x9F \xF0\x9F\x98\x80 \xE2\x82\xAC", "end"};
  struct Case {
    const char* name;
    std::string bytes;
    triage::TextEncoding encoding;
  } cases[] = {
      {"utf-16 le", le, triage::TextEncoding::kUtf16Le},
      {"utf-16 be", be, triage::TextEncoding::kUtf16Be},
      {"utf-8 with its mark", "\xEF\xBB\xBF" + expected[0] + "\r\n" + expected[1] + "\r\nend",
       triage::TextEncoding::kUtf8Bom},
      // A UTF-16 text long enough to run across chunks, a character split
      // between two.
      {"utf-16 across chunks", Utf16Padding() + le.substr(2), triage::TextEncoding::kUtf16Le},
  };
  for (const Case& c : cases) {
    triage::LineReader memory(c.bytes);
    Read whole = ReadAll(memory);
    EXPECT_EQ(memory.encoding(), c.encoding) << c.name;
    const Read chunked = FromFile(c.bytes);
    EXPECT_EQ(chunked.lines, whole.lines) << c.name;
    if (std::string(c.name) == "utf-16 across chunks") {
      ASSERT_GT(whole.lines.size(), 4u);
      const std::string split = whole.lines[whole.lines.size() - 4];
      EXPECT_EQ(split.substr(split.size() - 4), "\xF0\x9F\x98\x80");
      whole.lines.erase(whole.lines.begin(), whole.lines.end() - 3);
    }
    EXPECT_EQ(whole.lines, expected) << c.name;
  }
  // An odd last byte and an unpaired surrogate become U+FFFD.
  triage::LineReader odd(std::string_view("\xFF\xFE" "a\0\x00\xD8" "b\0c", 9));
  EXPECT_EQ(ReadAll(odd).lines, std::vector<std::string>{"a\xEF\xBF\xBD" "b\xEF\xBF\xBD"});
}

}  // namespace
}  // namespace triage_test
