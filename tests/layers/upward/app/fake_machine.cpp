// The program takes the fake machine.
#include "platform/fake/fake_registry.h"
