// A helper that reaches up into the driver.
#include "common/upward.h"
#include "platform/registry.h"
#include "report/report_driver.h"
