// The fixed texts name the findings they give.
#pragma once

#include "triage/finding/finding.h"
