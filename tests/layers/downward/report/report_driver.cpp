#include "report/report_driver.h"
#include "sections/disks/disks.h"
#include "sections/shared/walk.h"
