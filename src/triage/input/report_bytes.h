// A report's bytes for a copy of it: UTF-16 reports (as Notepad saves them)
// are read as UTF-8 text and written back as UTF-16 in their byte order.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "triage/input/line_reader.h"

namespace triage {

struct ReportBytes {
  std::string text;  // as the file holds it; UTF-16 as UTF-8, without the mark
  TextEncoding encoding = TextEncoding::kAnsi;
};

// Reads a report file piece by piece, its bytes as ReportBytes holds them,
// so that memory stays that of one piece whatever the file's size. Each
// piece but the last holds kReportPieceText bytes of the text at least.
constexpr size_t kReportPieceText = 1 << 15;

class ReportPieces {
 public:
  // Throws TriageError when the file cannot be opened.
  explicit ReportPieces(const std::string& path);

  // The next piece (valid until the next call); false at the end. Throws
  // TriageError when the file cannot be read.
  bool Next(std::string_view& piece);
  // Known after the first piece.
  TextEncoding encoding() const { return encoding_; }

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::string path_;
  std::unique_ptr<std::FILE, Closer> file_;
  std::unique_ptr<char[]> chunk_;
  std::string pending_;  // UTF-16 bytes of an unfinished character
  std::string decoded_;
  bool started_ = false;
  bool atEnd_ = false;
  TextEncoding encoding_ = TextEncoding::kAnsi;
};

// The file's bytes for a piece of ReportBytes text in `encoding`: UTF-16
// again in its byte order. Pieces that end at line ends (or the text's
// end) make up the whole text's bytes, after ByteOrderMark(encoding).
std::string EncodedReportPiece(std::string_view text, TextEncoding encoding);
std::string ByteOrderMark(TextEncoding encoding);

}  // namespace triage
