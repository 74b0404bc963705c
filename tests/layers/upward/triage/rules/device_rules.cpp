// A rule takes the product's tables, and one of the program's own layers.
#include "triage/rules/device_rules.h"
#include "common/report_text.h"
#include "config/product_devices.h"
