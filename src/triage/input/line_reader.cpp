#include "triage/input/line_reader.h"

#include <cstring>

#include "triage/input/sha256.h"
#include "triage/input/utf8.h"

namespace triage {
namespace {

constexpr size_t kChunkSize = 1 << 20;

}  // namespace

std::string_view WithoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

LineReader::LineReader(std::FILE* file) : file_(file), chunk_(new char[kChunkSize]) {
  data_ = chunk_.get();
}

LineReader::LineReader(std::string_view text) : data_(text.data()), end_(text.size()) {
  atEnd_ = true;
}

bool LineReader::FillRaw() {
  if (atEnd_) return false;
  begin_ = 0;
  data_ = chunk_.get();
  end_ = std::fread(chunk_.get(), 1, kChunkSize, file_);
  if (end_ == 0) {
    atEnd_ = true;
    if (std::ferror(file_)) readFailed_ = true;
    return false;
  }
  if (digest_) digest_->Update(std::string_view(data_, end_));
  return true;
}

void LineReader::ReadRest() {
  while (FillRaw()) {
  }
  begin_ = end_ = 0;
}

// A byte-order mark at the start says how the text was saved again.
void LineReader::DetectEncoding() {
  started_ = true;
  const std::string_view head(data_ + begin_, end_ - begin_);
  if (head.substr(0, 3) == "\xEF\xBB\xBF") {
    encoding_ = TextEncoding::kUtf8Bom;
    begin_ += 3;
  } else if (head.substr(0, 2) == "\xFF\xFE") {
    encoding_ = TextEncoding::kUtf16Le;
    begin_ += 2;
  } else if (head.substr(0, 2) == "\xFE\xFF") {
    encoding_ = TextEncoding::kUtf16Be;
    begin_ += 2;
  }
  if (IsUtf16(encoding_)) DecodeUtf16();
}

// The raw bytes of [begin_, end_) as UTF-8 in decoded_; a character split
// between chunks waits in pending_.
void LineReader::DecodeUtf16() {
  pending_.append(data_ + begin_, end_ - begin_);
  const bool little = encoding_ == TextEncoding::kUtf16Le;
  decoded_.clear();
  size_t used = Utf16ToUtf8(pending_, little, atEnd_, decoded_);
  pending_.erase(0, used);
  data_ = decoded_.data();
  begin_ = 0;
  end_ = decoded_.size();
}

bool LineReader::Fill() {
  for (;;) {
    if (!FillRaw()) {
      if (pending_.empty()) return false;
      // An odd byte at the very end.
      begin_ = end_ = 0;
      DecodeUtf16();
      pending_.clear();
      return end_ > 0;
    }
    if (!started_) DetectEncoding();
    else if (IsUtf16(encoding_))
      DecodeUtf16();
    if (begin_ < end_) return true;
  }
}

// The line ends here; a CR before its LF belongs to the line end.
std::string_view LineReader::Finish() {
  if (length_ > 0 && last_ == '\r') --length_;
  cut_ = length_ > kLineLimit;
  if (!cut_) line_.resize(static_cast<size_t>(length_));
  return line_;
}

bool LineReader::Next(std::string_view& line) {
  if (!started_ && !file_) DetectEncoding();
  line_.clear();
  cut_ = false;
  length_ = 0;
  bool carried = false;
  for (;;) {
    if (begin_ == end_ && !Fill()) {
      if (!carried) return false;
      // The last line has no line end.
      endedWithLineEnd_ = false;
      ++lineNumber_;
      line = Finish();
      if (cut_) line = line.substr(0, kLineLimit);
      return true;
    }
    const char* start = data_ + begin_;
    const size_t available = end_ - begin_;
    const auto* newline = static_cast<const char*>(std::memchr(start, '\n', available));
    const size_t piece = newline ? static_cast<size_t>(newline - start) : available;
    if (!carried && newline && piece <= kLineLimit) {
      // The whole line lies in the chunk: no copy.
      begin_ += piece + 1;
      ++lineNumber_;
      endedWithLineEnd_ = true;
      line = WithoutCarriageReturn(std::string_view(start, piece));
      length_ = line.size();
      return true;
    }
    if (piece > 0) last_ = start[piece - 1];
    if (line_.size() < kLineLimit)
      line_.append(start, std::min(piece, kLineLimit - line_.size()));
    length_ += piece;
    carried = true;
    begin_ += piece;
    if (!newline) continue;
    ++begin_;
    ++lineNumber_;
    endedWithLineEnd_ = true;
    line = Finish();
    return true;
  }
}

}  // namespace triage
