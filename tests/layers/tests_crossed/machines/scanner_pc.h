// A machine that takes a unit test's header, and one that takes a contract's.
#pragma once

#include "contract/registry_stage.h"
#include "machines/machine_fixture.h"
#include "unit/stand_ins.h"
