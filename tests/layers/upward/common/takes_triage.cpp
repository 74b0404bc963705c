// The program takes a part of the triage.
#include "common/report_text.h"
#include "triage/finding/finding.h"
