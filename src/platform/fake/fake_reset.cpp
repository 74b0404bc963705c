#include "platform/fake/fake_reset.h"

#include <vector>

namespace fake {
namespace {
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

ResetRegistration::ResetRegistration(void (*reset)()) { Resets().push_back(reset); }

void ResetMachine() {
  for (void (*reset)() : Resets()) reset();
}

}  // namespace fake
