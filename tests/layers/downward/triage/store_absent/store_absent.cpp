// A build without the store is the store's stage.
#include "triage/output/exit_codes.h"
#include "triage/store/store_command.h"
