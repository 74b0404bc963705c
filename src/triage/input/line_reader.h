// Reads a report one line at a time, whatever its size: CR LF or bare LF
// line ends, a last line without its line end. A report re-saved as UTF-8
// with a byte-order mark or as UTF-16 is read as UTF-8 text. Memory stays
// bounded: a line longer than kLineLimit comes cut to its first kLineLimit
// bytes, and the rest of it is counted, not kept.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace triage {

class Sha256;

// Long enough for every line the program writes, short enough that the
// lines a finding keeps stay small.
constexpr size_t kLineLimit = 4096;

enum class TextEncoding { kAnsi, kUtf8Bom, kUtf16Le, kUtf16Be };

// UTF-16 is read as UTF-8: its text is not the file's bytes.
inline bool IsUtf16(TextEncoding encoding) {
  return encoding == TextEncoding::kUtf16Le || encoding == TextEncoding::kUtf16Be;
}

class LineReader {
 public:
  // Reads from `file`, which stays the caller's.
  explicit LineReader(std::FILE* file);
  // Reads a text held in memory, which must outlive the reader.
  explicit LineReader(std::string_view text);

  // The next line without its line end (valid until the next call); false at
  // the end.
  bool Next(std::string_view& line);
  // Whether the line Next gave was longer than kLineLimit, and how long.
  bool cut() const { return cut_; }
  uint64_t length() const { return length_; }

  uint64_t lineNumber() const { return lineNumber_; }
  // After the end: whether the last line had its line end (true for an empty
  // input).
  bool endedWithLineEnd() const { return endedWithLineEnd_; }
  bool readFailed() const { return readFailed_; }
  // Known after the first line: UTF-8 or UTF-16 text comes as UTF-8.
  TextEncoding encoding() const { return encoding_; }

  // The file's bytes, as they are read, go into `digest` too.
  void DigestInto(Sha256& digest) { digest_ = &digest; }
  // Reads what is left of the file without splitting it into lines, so that
  // the digest covers the whole file.
  void ReadRest();

 private:
  bool Fill();
  std::string_view Finish();
  bool FillRaw();
  void DetectEncoding();
  void DecodeUtf16();

  std::FILE* file_ = nullptr;
  Sha256* digest_ = nullptr;
  // Not cleared: a reader per report, thousands in a fleet, and fread fills
  // what is read.
  std::unique_ptr<char[]> chunk_;
  std::string decoded_;  // UTF-16 text as UTF-8
  std::string pending_;  // UTF-16 bytes of an unfinished character
  const char* data_ = nullptr;
  size_t begin_ = 0;
  size_t end_ = 0;
  std::string line_;  // a line that runs across chunks, or a cut one
  uint64_t lineNumber_ = 0;
  uint64_t length_ = 0;
  char last_ = 0;
  bool cut_ = false;
  bool started_ = false;
  bool atEnd_ = false;
  bool endedWithLineEnd_ = true;
  bool readFailed_ = false;
  TextEncoding encoding_ = TextEncoding::kAnsi;
};

std::string_view WithoutCarriageReturn(std::string_view line);

}  // namespace triage
