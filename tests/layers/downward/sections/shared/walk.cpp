#include "common/registry_readers.h"
#include "sections/shared/walk.h"
