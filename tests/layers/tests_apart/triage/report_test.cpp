// A program header of the same name as the tree (src/triage): allowed.
#include "machines/scanner_pc.h"
#include "triage/cli/run_triage.h"
#include "triage/temp_folder.h"
