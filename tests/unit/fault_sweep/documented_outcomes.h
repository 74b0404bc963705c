// What the report gives for the failures the sweep stages: how each step
// begins whatever failed in it, the failures that have texts of their own,
// and the failures carried on to a later step on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fault_sweep/faulted_gathering.h"

namespace fault_sweep {

constexpr int kLastStep = 23;
extern const char kWmiUnavailable[];

// Whether `text`, what step `step` gave, begins as documented.
bool BeginsAsDocumented(int step, const std::string& text);

// What a step gives when one named call in it fails, where that failure has a
// text of its own.
enum class Placement {
  kBegins,
  kHolds,
  kEnds,
  kDropsALine,  // the fault-free text without one line that begins with `text`
};
struct DocumentedFailure {
  const char* call;
  int step;
  int occurrence;  // the call's n-th time in the step; -1: its last; 0: any
  Placement placement;
  std::string text;
};
extern const std::vector<DocumentedFailure> kDocumentedFailures;

// Whether `text` (the faulted step's) holds `failure`'s text as it says;
// `clean` is the step's fault-free text.
bool Placed(const std::string& text, const std::string& clean, const DocumentedFailure& failure);
// Whether call `call` of `clean` is the failure's call.
bool IsCallOf(const DocumentedFailure& failure, const Gathering& clean, uint64_t call);

// Whether a fault in step `from` is carried on purpose to step `to`, seen in
// `run` against the fault-free `clean`. The later step then gives what it
// gives when the carried fact is staged from the start.
bool Carried(int from, int to, const Gathering& run, const Gathering& clean);

}  // namespace fault_sweep
