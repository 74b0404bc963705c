// Its own tree, the machines and the contracts' cases: allowed.
#include "contract/registry_stage.h"
#include "machines/scanner_pc.h"
#include "sections/wmi/wmi_connection.h"
#include "unit/stand_ins.h"
