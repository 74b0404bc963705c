// A build without the store reaches up into the command line.
#include "triage/cli/run_triage.h"
#include "triage/output/exit_codes.h"
