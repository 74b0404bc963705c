// A unit test that takes a triage test's header.
#include "machines/scanner_pc.h"
#include "triage/temp_folder.h"
#include "unit/stand_ins.h"
