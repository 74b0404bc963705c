// Reading a report from a file in chunks gives the lines reading it whole
// gives, wherever the chunks break.
#include "triage/line_reader.h"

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

TEST(LineReaderTest, StopsAtALineOverItsLimit) {
  const std::string text = std::string(kChunk + 10, 'z') + "\r\nnext\r\n";
  TempFolder folder;
  std::FILE* file = std::fopen(folder.Write("binary.dat", text).c_str(), "rb");
  triage::LineReader reader(file);
  reader.SetLineLimit(4096);
  std::string_view line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_TRUE(reader.overlong());
  EXPECT_EQ(line.size(), 4096u);
  EXPECT_FALSE(reader.Next(line));
  std::fclose(file);
}

}  // namespace
}  // namespace triage_test
