// Running one piece of the gathering so that a hardware fault inside it costs
// that piece only, as a C++ exception would.
#pragma once

namespace platform {

using GuardedPiece = void (*)(void* context);

// Runs piece(context) and returns true when it returns. When the piece
// faults (an access violation, an in-page error, a division by zero, an
// illegal instruction, or the exception a system library raises for a
// function it does not implement), the piece is abandoned where it stood and
// the call returns false: the destructors of the objects it had built do not
// run, what it had written to objects outside it stays. C++ exceptions and
// every other exception pass through as if the guard were not there, so a
// guard only adds to the callers' own try blocks. Guards nest.
bool RunFaultGuarded(GuardedPiece piece, void* context);

template <typename Piece>
bool RunFaultGuarded(Piece& piece) {
  return RunFaultGuarded([](void* context) { (*static_cast<Piece*>(context))(); }, &piece);
}

}  // namespace platform
