// Device setup and the configuration manager: SetupDiClassGuidsFromNameA,
// SetupDiGetClassDevsA, SetupDiEnumDeviceInfo,
// SetupDiGetDeviceRegistryPropertyA, SetupDiDestroyDeviceInfoList,
// CM_Get_DevNode_Status, CM_Locate_DevNodeA, CM_Get_Child, CM_Get_Sibling,
// CM_Get_Parent, CM_Get_DevNode_Registry_PropertyA, CM_Get_Device_IDA.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/win32_errors.h"

namespace platform {

// SetupDiGetClassDevsA flags.
constexpr uint32_t kDigcfPresent = 0x2;
constexpr uint32_t kDigcfAllClasses = 0x4;

// SetupDi device properties (SPDRP_*).
constexpr uint32_t kSpdrpDeviceDesc = 0;
constexpr uint32_t kSpdrpHardwareId = 1;
constexpr uint32_t kSpdrpClass = 7;
constexpr uint32_t kSpdrpDriver = 9;

// Configuration-manager device-node properties (CM_DRP_*): the SPDRP number + 1.
constexpr uint32_t kCmDrpDeviceDesc = 1;
constexpr uint32_t kCmDrpDriver = 10;

// Configuration-manager results (CONFIGRET, CR_*), a numbering of their own:
// the configuration manager's calls fail with a ConfigRet, never with a
// Win32 code, and the compiler holds the two apart.
enum class ConfigRet : uint32_t {};
constexpr ConfigRet kCrInvalidDevnode{0x05};
constexpr ConfigRet kCrNoSuchDevnode{0x0D};
constexpr ConfigRet kCrBufferSmall{0x1A};
constexpr ConfigRet kCrNoSuchValue{0x25};

template <typename T>
using CmResult = Result<T, ConfigRet>;

// The largest device property read, in bytes.
constexpr uint32_t kMostPropertyBytes = 64 * 1024;

// Device-node status flags.
constexpr uint32_t kDnHasProblem = 0x400;
// Those of a device that Plug and Play started without a problem.
constexpr uint32_t kDnDriverLoaded = 0x2;
constexpr uint32_t kDnStarted = 0x8;
constexpr uint32_t kDnDisableable = 0x2000;
constexpr uint32_t kDnNtEnumerator = 0x800000;
constexpr uint32_t kDnNtDriver = 0x1000000;

// A device-setup class identifier: the GUID's 16 bytes as Windows lays them out.
using ClassId = std::array<uint8_t, 16>;

// A device node of the configuration manager (DEVINST).
enum class DevNode : uint32_t {};

struct DevNodeStatus {
  uint32_t status = 0;
  uint32_t problem = 0;
};

// An open device information set; destroyed with its owner.
class DeviceInfoSet {
 public:
  virtual ~DeviceInfoSet() = default;
  DeviceInfoSet() = default;
  DeviceInfoSet(const DeviceInfoSet&) = delete;
  DeviceInfoSet& operator=(const DeviceInfoSet&) = delete;

  // The device at a zero-based index (SetupDiEnumDeviceInfo); fails with
  // kErrorNoMoreItems after the last one.
  virtual Result<DevNode> EnumDevice(uint32_t index) = 0;
  // A registry property of the device by the two-step pattern: asked first
  // with no buffer, then again with the size the call names while it reports
  // kErrorInsufficientBuffer, up to kMostPropertyBytes: a longer value fails
  // with kErrorInsufficientBuffer. The value's bytes.
  virtual Result<std::vector<uint8_t>> Property(uint32_t index, uint32_t property) = 0;
  // The same into a buffer of `capacity` bytes only: a longer value fails
  // with kErrorInsufficientBuffer.
  virtual Result<std::vector<uint8_t>> PropertyInBuffer(uint32_t index, uint32_t property,
                                                        uint32_t capacity) = 0;
};

class DeviceSetup {
 public:
  virtual ~DeviceSetup() = default;

  // SetupDiClassGuidsFromNameA with room for `capacity` identifiers (0: no
  // list): those that fit, or kErrorInsufficientBuffer; the size is the
  // number of identifiers registered under the name, in both cases. A name
  // with none gives an empty list.
  virtual Sized<std::vector<ClassId>> ClassIdsFromName(const std::string& className,
                                                       uint32_t capacity) = 0;
  // SetupDiGetClassDevsA with the class (null: none), no enumerator, no window.
  virtual Result<std::unique_ptr<DeviceInfoSet>> OpenDevices(const ClassId* classId,
                                                             uint32_t flags) = 0;
  // CM_Get_DevNode_Status.
  virtual CmResult<DevNodeStatus> NodeStatus(DevNode node) = 0;

  // The tree of device nodes (kCrNoSuchDevnode when there is no such node).
  virtual CmResult<DevNode> RootNode() = 0;
  virtual CmResult<DevNode> FirstChild(DevNode node) = 0;
  virtual CmResult<DevNode> NextSibling(DevNode node) = 0;
  virtual CmResult<DevNode> Parent(DevNode node) = 0;
  // CM_Get_DevNode_Registry_PropertyA into `capacity` bytes: the value's bytes
  // (kCrBufferSmall when it does not fit).
  virtual CmResult<std::vector<uint8_t>> NodeProperty(DevNode node, uint32_t property,
                                                      uint32_t capacity) = 0;
  // CM_Get_Device_IDA into `capacity` bytes: an id of exactly `capacity`
  // characters is still given (the call leaves out its NUL); a longer one
  // fails with kCrBufferSmall.
  virtual CmResult<std::string> NodeInstanceId(DevNode node, uint32_t capacity) = 0;
};

DeviceSetup& GetDeviceSetup();

}  // namespace platform
