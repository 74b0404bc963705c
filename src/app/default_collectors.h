// The section collectors this program assembles for the report driver.
#pragma once

#include "report/section_collectors.h"

// The collectors this program has.
SectionCollectors DefaultCollectors();
