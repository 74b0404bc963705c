// Returns every fake area linked into a test to an empty machine.
#pragma once

namespace fake {

void ResetMachine();

// A fake area registers its reset once, from a static object in its own file.
struct ResetRegistration {
  explicit ResetRegistration(void (*reset)());
};

}  // namespace fake
