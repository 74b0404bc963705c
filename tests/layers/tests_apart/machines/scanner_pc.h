// A machine of the fixture tree: it includes only machines.
#pragma once

#include "machines/machine_fixture.h"
#include "platform/fake/fake_registry.h"
