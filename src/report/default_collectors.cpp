#include "report/section_collectors.h"

SectionCollectors DefaultCollectors() {
  SectionCollectors collectors;
  return collectors;
}
