// The fake machine has no hardware faults to recover from: the piece runs as
// it is.
#include "platform/fault_guard.h"

namespace platform {

bool RunFaultGuarded(GuardedPiece piece, void* context) {
  piece(context);
  return true;
}

}  // namespace platform
