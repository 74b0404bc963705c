#include "triage/output/json_sections.h"

#include "triage/output/output.h"

namespace triage {

void JsonSectionsWriter::Start(const std::string& name, const TriageResult& result,
                               const CodePage& asked) {
  codePage_ = &ReportCodePage(result, asked);
  std::string head = DumpedJson(FindingsJson(name, result, asked));
  head.pop_back();  // the object's closing brace: the sections follow
  out_ << head;
  started_ = true;
  anySection_ = false;
}

void JsonSectionsWriter::Open(Section, const char* title) {
  title_ = title;
  sectionHead_ = true;
  firstLine_ = true;
}

void JsonSectionsWriter::Line(const SectionLine& line) {
  if (sectionHead_) {
    // A section's line is its header's, the first it gets; the section is
    // written from there, so that a line cut before it still closes.
    out_ << (anySection_ ? "," : ",\"sections\":[") << "{\"title\":" << DumpedJson(title_)
         << ",\"line\":" << line.number << ",\"lines\":[";
    anySection_ = true;
    inSection_ = true;
    sectionHead_ = false;
  }
  if (!firstLine_) out_ << ',';
  firstLine_ = false;
  out_ << DumpedJson(LineJson(line.number, line.text, line.cut, line.length, *codePage_));
}

void JsonSectionsWriter::Close() {
  if (inSection_) out_ << "]}";
  inSection_ = false;
  sectionHead_ = false;
}

void JsonSectionsWriter::Finish() {
  out_ << (anySection_ ? "]}\n" : "}\n");
  started_ = false;
}

void JsonSectionsWriter::Abandon() {
  if (!started_) return;
  Close();
  Finish();
}

}  // namespace triage
