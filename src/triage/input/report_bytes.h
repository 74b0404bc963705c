// A report's bytes for a copy of it: UTF-16 reports (as Notepad saves them)
// are read as UTF-8 text and written back as UTF-16 in their byte order.
#pragma once

#include <string>

#include "triage/input/line_reader.h"

namespace triage {

struct ReportBytes {
  std::string text;  // as the file holds it; UTF-16 as UTF-8, without the mark
  TextEncoding encoding = TextEncoding::kAnsi;
};

// Throws TriageError when the file cannot be read.
ReportBytes LoadReportBytes(const std::string& path);
// The file's bytes for `bytes`: UTF-16 again in its byte order.
std::string EncodedReportBytes(const ReportBytes& bytes);

}  // namespace triage
