// One report's JSON Lines object with its sections, written as the report
// is read once more: the object of its findings first, then each section's
// lines as they come, so that the report is never held. The bytes are those
// of the whole object dumped at once.
#pragma once

#include <ostream>
#include <string>

#include "triage/input/code_page.h"
#include "triage/layout/report_sections.h"
#include "triage/scan/triage.h"

namespace triage {

class JsonSectionsWriter : public SectionSink {
 public:
  explicit JsonSectionsWriter(std::ostream& out) : out_(out) {}

  // Writes the findings' object, left open for the sections.
  void Start(const std::string& name, const TriageResult& result, const CodePage& asked);
  void Open(Section section, const char* title) override;
  void Line(const SectionLine& line) override;
  void Close() override;
  // Closes the object and its line.
  void Finish();
  // Ends the line of a report whose reading failed while its sections were
  // written: the line stays one JSON object, its sections cut where the
  // reading stopped. Nothing when no line was started.
  void Abandon();

 private:
  std::ostream& out_;
  const CodePage* codePage_ = nullptr;
  std::string title_;
  bool started_ = false;
  bool anySection_ = false;   // the array of sections begun
  bool sectionHead_ = false;  // the open section's title and line still to write
  bool inSection_ = false;    // a section's object begun, its lines open
  bool firstLine_ = true;
};

}  // namespace triage
