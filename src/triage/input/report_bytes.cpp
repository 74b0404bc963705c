#include "triage/input/report_bytes.h"

#include <cerrno>
#include <cstring>

#include "triage/input/triage_error.h"
#include "triage/input/utf8.h"

namespace triage {
namespace {

// UTF-16 takes two bytes at most for a byte of UTF-8.
constexpr size_t kPieceSize = 2 * kReportPieceText;

void AppendUnit(std::string& out, uint16_t unit, bool little) {
  const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
  out += little ? low : high;
  out += little ? high : low;
}

}  // namespace

ReportPieces::ReportPieces(const std::string& path)
    : path_(path), file_(std::fopen(path.c_str(), "rb")) {
  if (!file_) throw TriageError(path + ": cannot open: " + std::strerror(errno));
}

bool ReportPieces::Next(std::string_view& piece) {
  for (;;) {
    if (atEnd_) return false;
    if (!chunk_) chunk_.reset(new char[kPieceSize]);
    const size_t got = std::fread(chunk_.get(), 1, kPieceSize, file_.get());
    if (got == 0) {
      if (std::ferror(file_.get())) throw TriageError(path_ + ": cannot read the file");
      atEnd_ = true;
    }
    std::string_view raw(chunk_.get(), got);
    if (!started_) {
      started_ = true;
      if (raw.substr(0, 2) == "\xFF\xFE" || raw.substr(0, 2) == "\xFE\xFF") {
        encoding_ = raw[0] == '\xFF' ? TextEncoding::kUtf16Le : TextEncoding::kUtf16Be;
        raw.remove_prefix(2);
      }
    }
    if (!IsUtf16(encoding_)) {
      piece = raw;
      if (!atEnd_) return true;
      return false;
    }
    // A character split between pieces waits for the next one.
    pending_.append(raw);
    decoded_.clear();
    pending_.erase(0, Utf16ToUtf8(pending_, encoding_ == TextEncoding::kUtf16Le, atEnd_, decoded_));
    piece = decoded_;
    if (!decoded_.empty()) return true;
  }
}

std::string EncodedReportPiece(std::string_view text, TextEncoding encoding) {
  if (!IsUtf16(encoding)) return std::string(text);
  const bool little = encoding == TextEncoding::kUtf16Le;
  std::string out;
  out.reserve(text.size() * 2);
  for (size_t at = 0; at < text.size();) {
    char32_t c = 0;
    const size_t length = Utf8CharacterLength(text, at, c);
    if (length == 0) {
      c = kReplacementCharacter;
      ++at;
    } else {
      at += length;
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      AppendUnit(out, static_cast<uint16_t>(0xD800 + (c >> 10)), little);
      AppendUnit(out, static_cast<uint16_t>(0xDC00 + (c & 0x3FF)), little);
    } else {
      AppendUnit(out, static_cast<uint16_t>(c), little);
    }
  }
  return out;
}

std::string ByteOrderMark(TextEncoding encoding) {
  if (!IsUtf16(encoding)) return std::string();
  std::string mark;
  AppendUnit(mark, 0xFEFF, encoding == TextEncoding::kUtf16Le);
  return mark;
}

}  // namespace triage
