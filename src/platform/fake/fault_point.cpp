#include "platform/fake/fault_point.h"

#include <cstring>

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { Faults().Clear(); });

bool SameArea(const char* call, const std::string& area) {
  return std::strncmp(call, area.c_str(), area.size()) == 0 &&
         (call[area.size()] == '.' || call[area.size()] == '\0');
}

}  // namespace

std::string FaultPoint::AreaOf(const char* call) {
  const char* dot = std::strchr(call, '.');
  return dot ? std::string(call, dot) : std::string(call);
}

bool FaultPoint::Fails(const char* call) {
  ++calls_;
  if (made_.size() < kRecordedCalls) made_.push_back(call);
  if (failing_ == 0) return false;
  if (calls_ == failing_) {
    if (mode_ == Mode::kPersistent) brokenArea_ = AreaOf(call);
    return true;
  }
  return !brokenArea_.empty() && SameArea(call, brokenArea_);
}

void FaultPoint::Plan(uint64_t call, Mode mode) {
  Clear();
  failing_ = call;
  mode_ = mode;
}

void FaultPoint::Clear() { *this = FaultPoint(); }

FaultPoint& Faults() {
  static FaultPoint faults;
  return faults;
}

}  // namespace fake
