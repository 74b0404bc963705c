// Reads a report one line at a time, whatever its size: CR LF or bare LF
// line ends, a last line without its line end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace triage {

class LineReader {
 public:
  // Reads from `file`, which stays the caller's.
  explicit LineReader(std::FILE* file);
  // Reads a text held in memory, which must outlive the reader.
  explicit LineReader(std::string_view text);

  // The next line without its line end (valid until the next call); false at
  // the end. A line longer than the limit comes as its first `limit` bytes,
  // overlong() tells so, and the reading ends there.
  bool Next(std::string_view& line);
  void SetLineLimit(size_t limit) { lineLimit_ = limit; }
  bool overlong() const { return overlong_; }

  uint64_t lineNumber() const { return lineNumber_; }
  // After the end: whether the last line had its line end (true for an empty
  // input).
  bool endedWithLineEnd() const { return endedWithLineEnd_; }
  bool readFailed() const { return readFailed_; }

 private:
  bool Fill();

  std::FILE* file_ = nullptr;
  std::vector<char> chunk_;
  const char* data_ = nullptr;
  size_t begin_ = 0;
  size_t end_ = 0;
  std::string carry_;  // a line that runs across chunks
  size_t lineLimit_ = std::numeric_limits<size_t>::max();
  uint64_t lineNumber_ = 0;
  bool atEnd_ = false;
  bool overlong_ = false;
  bool endedWithLineEnd_ = true;
  bool readFailed_ = false;
};

std::string_view WithoutCarriageReturn(std::string_view line);

}  // namespace triage
