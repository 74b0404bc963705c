#include "triage/input/report_bytes.h"

#include <fstream>
#include <sstream>

#include "triage/input/triage_error.h"
#include "triage/input/utf8.h"

namespace triage {
namespace {

void AppendUnit(std::string& out, uint16_t unit, bool little) {
  const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
  out += little ? low : high;
  out += little ? high : low;
}

std::string Utf8ToUtf16(std::string_view text, bool little) {
  std::string out;
  out.reserve(text.size() * 2 + 2);
  AppendUnit(out, 0xFEFF, little);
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

}  // namespace

ReportBytes LoadReportBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TriageError(path + ": cannot open");
  std::ostringstream raw;
  raw << in.rdbuf();
  if (in.bad()) throw TriageError(path + ": cannot read the file");
  ReportBytes bytes;
  bytes.text = raw.str();
  const bool little = bytes.text.rfind("\xFF\xFE", 0) == 0;
  if (little || bytes.text.rfind("\xFE\xFF", 0) == 0) {
    bytes.encoding = little ? TextEncoding::kUtf16Le : TextEncoding::kUtf16Be;
    std::string utf8;
    Utf16ToUtf8(std::string_view(bytes.text).substr(2), little, true, utf8);
    bytes.text = std::move(utf8);
  }
  return bytes;
}

std::string EncodedReportBytes(const ReportBytes& bytes) {
  if (bytes.encoding == TextEncoding::kUtf16Le || bytes.encoding == TextEncoding::kUtf16Be)
    return Utf8ToUtf16(bytes.text, bytes.encoding == TextEncoding::kUtf16Le);
  return bytes.text;
}

}  // namespace triage
