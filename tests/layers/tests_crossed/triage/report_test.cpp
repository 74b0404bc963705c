// A triage test that takes a unit test's header; the program's own triage
// header beside it is allowed.
#include "machines/scanner_pc.h"
#include "triage/cli/run_triage.h"
#include "unit/stand_ins.h"
