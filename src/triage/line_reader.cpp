#include "triage/line_reader.h"

#include <cstring>

namespace triage {
namespace {

constexpr size_t kChunkSize = 1 << 20;

}  // namespace

std::string_view WithoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

LineReader::LineReader(std::FILE* file) : file_(file), chunk_(kChunkSize) {
  data_ = chunk_.data();
}

LineReader::LineReader(std::string_view text) : data_(text.data()), end_(text.size()) {
  atEnd_ = true;
}

bool LineReader::Fill() {
  if (atEnd_) return false;
  begin_ = 0;
  end_ = std::fread(chunk_.data(), 1, chunk_.size(), file_);
  if (end_ == 0) {
    atEnd_ = true;
    if (std::ferror(file_)) readFailed_ = true;
    return false;
  }
  return true;
}

bool LineReader::Next(std::string_view& line) {
  carry_.clear();
  overlong_ = false;
  bool carried = false;
  for (;;) {
    if (begin_ == end_ && !Fill()) {
      if (!carried) return false;
      // The last line has no line end.
      endedWithLineEnd_ = false;
      ++lineNumber_;
      line = WithoutCarriageReturn(carry_);
      return true;
    }
    const char* start = data_ + begin_;
    const size_t available = end_ - begin_;
    const auto* newline = static_cast<const char*>(std::memchr(start, '\n', available));
    const size_t piece = newline ? static_cast<size_t>(newline - start) : available;
    if (carry_.size() + piece > lineLimit_) {
      // No report has such a line here: hand over its beginning and stop.
      carry_.append(start, lineLimit_ - carry_.size());
      overlong_ = true;
      atEnd_ = true;
      begin_ = end_ = 0;
      ++lineNumber_;
      line = carry_;
      return true;
    }
    if (!newline) {
      carry_.append(start, available);
      carried = true;
      begin_ = end_;
      continue;
    }
    const size_t length = static_cast<size_t>(newline - start);
    begin_ += length + 1;
    ++lineNumber_;
    endedWithLineEnd_ = true;
    if (carried) {
      carry_.append(start, length);
      line = WithoutCarriageReturn(carry_);
    } else {
      line = WithoutCarriageReturn(std::string_view(start, length));
    }
    return true;
  }
}

}  // namespace triage
