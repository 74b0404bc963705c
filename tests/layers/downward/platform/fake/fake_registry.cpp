#include "platform/fake/fake_registry.h"
#include "platform/registry.h"
