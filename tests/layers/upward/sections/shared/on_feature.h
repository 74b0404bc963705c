// A shared helper that leans on one feature.
#pragma once

#include "sections/wmi/wmi_connection.h"
