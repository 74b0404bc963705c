#include "common/progress.h"
#include "config/product.h"
#include "platform/main_window.h"
