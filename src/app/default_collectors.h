// The section collectors this program assembles for the report driver.
#pragma once

#include "report/section_collectors.h"

namespace app {

// The collectors this program has.
report::SectionCollectors DefaultCollectors();

}  // namespace app
