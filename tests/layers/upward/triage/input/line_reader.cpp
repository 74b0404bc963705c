// Reading bytes leans on the triage of a whole report.
#include "triage/input/line_reader.h"
#include "triage/scan/triage.h"
