// What the report gives for the failures the sweep stages: how each step
// begins whatever failed in it, the failures that have texts of their own,
// and the failures carried on to a later step on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "unit/fault_sweep/faulted_gathering.h"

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
  kInChange,    // the lines that differ from the fault-free text hold `text`
  kDropsALine,  // the fault-free text without one line that begins with `text`
};
// Whether the text holds when the call fails once, when it fails for good
// (with every later call of its area), or both.
enum class Modes { kOnce, kForGood, kBoth };
struct DocumentedFailure {
  CallInStep at;
  Modes modes;
  Placement placement;
  std::string text;
};
extern const std::vector<DocumentedFailure> kDocumentedFailures;

// Whether `text` (the faulted step's) holds `failure`'s text as it says;
// `clean` is the step's fault-free text.
bool Placed(const std::string& text, const std::string& clean, const DocumentedFailure& failure);
// Whether call `call` of `clean`, failing in `mode`, is the failure's call.
bool IsCallOf(const DocumentedFailure& failure, const Gathering& clean, uint64_t call,
              fake::FaultPoint::Mode mode);

// A failure that is the system's answer rather than a failed call: the
// machine told so, and what the step then gives.
struct DocumentedAnswer {
  const char* what;
  void (*stage)();
  int step;
  Placement placement;
  std::string text;
};
extern const std::vector<DocumentedAnswer> kDocumentedAnswers;

// Whether a fault in step `from` is carried on purpose to step `to`, seen in
// `run` against the fault-free `clean`. The later step then gives what it
// gives when the carried fact is staged from the start.
bool Carried(int from, int to, const Gathering& run, const Gathering& clean);

}  // namespace fault_sweep
