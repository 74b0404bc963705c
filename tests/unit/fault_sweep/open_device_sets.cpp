// In a file of its own: the device-setup and event-log contracts cannot yet
// be included in one file.
#include "platform/fake/fake_device_setup.h"

namespace fault_sweep {

int OpenDeviceSets() { return fake::DeviceSetup().openSets; }

}  // namespace fault_sweep
