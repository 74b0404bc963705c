// The command line reaches every stage below it, and the product's tables.
#include "triage/cli/run_triage.h"
#include "config/program.h"
#include "triage/fleet/redaction.h"
#include "triage/scan/triage.h"
#include "triage/store/store_command.h"
