#include <windows.h>
#include <cfgmgr32.h>
#include <setupapi.h>

#include <cstring>
#include <memory>

#include "platform/device_setup.h"
#include "platform/win/grow_and_retry.h"
#include "platform/win/last_error.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

static_assert(sizeof(GUID) == sizeof(ClassId), "a class identifier is a GUID");

struct DeviceInfoListTraits {
  using Handle = HDEVINFO;
  static Handle Invalid() { return INVALID_HANDLE_VALUE; }
  static bool IsValid(Handle h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
  static void Close(Handle h) { ::SetupDiDestroyDeviceInfoList(h); }
};
using ScopedDeviceInfoList = win::ScopedGeneric<DeviceInfoListTraits>;

using Bytes = Result<std::vector<uint8_t>>;

// GetLastError after a failed call; a failure without a code reads as the
// end of the list, as SetupDi means it.
uint32_t LastSetupError() {
  const DWORD error = ::GetLastError();
  return error == ERROR_SUCCESS ? kErrorNoMoreItems : error;
}

class WinDeviceInfoSet : public DeviceInfoSet {
 public:
  explicit WinDeviceInfoSet(HDEVINFO set) : set_(set) {}

  Result<DevNode> EnumDevice(uint32_t index) override {
    if (!Select(index)) return Result<DevNode>::Fail(LastSetupError());
    return Result<DevNode>::Ok(static_cast<DevNode>(device_.DevInst));
  }

  Bytes Property(uint32_t index, uint32_t property) override {
    if (!Select(index)) return Bytes::Fail(LastSetupError());
    std::vector<uint8_t> buffer;
    DWORD stored = 0;
    // First with no buffer to learn the size, then with the size named.
    const Sized<Done> last =
        win::GrowAndRetry(0, win::Growth::kReportedSize, kMostPropertyBytes, [&](size_t capacity) {
          buffer.assign(capacity, 0);
          DWORD required = 0;
          if (::SetupDiGetDeviceRegistryPropertyA(set_.Get(), &device_, property, nullptr,
                                                  capacity ? buffer.data() : nullptr,
                                                  static_cast<DWORD>(capacity), &required)) {
            stored = required;
            return Sized<Done>::Ok({}, required);
          }
          return Sized<Done>::Fail(win::LastError(), required);
        });
    if (!last) return Bytes::Fail(last.error());
    if (stored < buffer.size()) buffer.resize(stored);
    return Bytes::Ok(std::move(buffer));
  }

  Bytes PropertyInBuffer(uint32_t index, uint32_t property, uint32_t capacity) override {
    if (!Select(index)) return Bytes::Fail(LastSetupError());
    std::vector<uint8_t> buffer(capacity, 0);
    DWORD required = 0;
    if (!::SetupDiGetDeviceRegistryPropertyA(set_.Get(), &device_, property, nullptr,
                                             capacity ? buffer.data() : nullptr, capacity,
                                             &required)) {
      return Bytes::Fail(win::LastError());
    }
    if (required < buffer.size()) buffer.resize(required);
    return Bytes::Ok(std::move(buffer));
  }

 private:
  // The device record of `index`, enumerated again unless it is the last one.
  bool Select(uint32_t index) {
    if (selected_ && index_ == index) return true;
    selected_ = false;
    std::memset(&device_, 0, sizeof device_);
    device_.cbSize = sizeof device_;
    if (!::SetupDiEnumDeviceInfo(set_.Get(), index, &device_)) return false;
    selected_ = true;
    index_ = index;
    return true;
  }

  ScopedDeviceInfoList set_;
  SP_DEVINFO_DATA device_{};
  bool selected_ = false;
  uint32_t index_ = 0;
};

CmResult<DevNode> Node(CONFIGRET result, DEVINST node) {
  if (result != CR_SUCCESS) return CmResult<DevNode>::Fail(ConfigRet{result});
  return CmResult<DevNode>::Ok(static_cast<DevNode>(node));
}

class WinDeviceSetup : public DeviceSetup {
 public:
  Sized<std::vector<ClassId>> ClassIdsFromName(const std::string& className,
                                               uint32_t capacity) override {
    using Ids = Sized<std::vector<ClassId>>;
    std::vector<GUID> guids(capacity);
    DWORD required = 0;
    if (!::SetupDiClassGuidsFromNameA(className.c_str(), capacity ? guids.data() : nullptr,
                                      capacity, &required)) {
      return Ids::Fail(win::LastError(), required);
    }
    std::vector<ClassId> ids;
    const size_t count = required < capacity ? required : capacity;
    for (size_t at = 0; at < count; ++at) {
      ClassId id;
      std::memcpy(id.data(), &guids[at], id.size());
      ids.push_back(id);
    }
    return Ids::Ok(std::move(ids), required);
  }

  Result<std::unique_ptr<DeviceInfoSet>> OpenDevices(const ClassId* classId,
                                                     uint32_t flags) override {
    using Opened = Result<std::unique_ptr<DeviceInfoSet>>;
    GUID guid{};
    if (classId) std::memcpy(&guid, classId->data(), sizeof guid);
    HDEVINFO set = ::SetupDiGetClassDevsA(classId ? &guid : nullptr, nullptr, nullptr, flags);
    if (set == INVALID_HANDLE_VALUE) return Opened::Fail(win::LastError());
    return Opened::Ok(std::make_unique<WinDeviceInfoSet>(set));
  }

  CmResult<DevNodeStatus> NodeStatus(DevNode node) override {
    ULONG status = 0;
    ULONG problem = 0;
    const CONFIGRET result =
        ::CM_Get_DevNode_Status(&status, &problem, static_cast<DEVINST>(node), 0);
    if (result != CR_SUCCESS) return CmResult<DevNodeStatus>::Fail(ConfigRet{result});
    return CmResult<DevNodeStatus>::Ok({status, problem});
  }

  CmResult<DevNode> RootNode() override {
    DEVINST root = 0;
    return Node(::CM_Locate_DevNodeA(&root, nullptr, CM_LOCATE_DEVNODE_NORMAL), root);
  }

  CmResult<DevNode> FirstChild(DevNode node) override {
    DEVINST child = 0;
    return Node(::CM_Get_Child(&child, static_cast<DEVINST>(node), 0), child);
  }

  CmResult<DevNode> NextSibling(DevNode node) override {
    DEVINST sibling = 0;
    return Node(::CM_Get_Sibling(&sibling, static_cast<DEVINST>(node), 0), sibling);
  }

  CmResult<DevNode> Parent(DevNode node) override {
    DEVINST parent = 0;
    return Node(::CM_Get_Parent(&parent, static_cast<DEVINST>(node), 0), parent);
  }

  CmResult<std::vector<uint8_t>> NodeProperty(DevNode node, uint32_t property,
                                              uint32_t capacity) override {
    using Bytes = CmResult<std::vector<uint8_t>>;
    std::vector<uint8_t> buffer(capacity, 0);
    ULONG length = capacity;
    const CONFIGRET result = ::CM_Get_DevNode_Registry_PropertyA(
        static_cast<DEVINST>(node), property, nullptr, capacity ? buffer.data() : nullptr,
        &length, 0);
    if (result != CR_SUCCESS) return Bytes::Fail(ConfigRet{result});
    if (length < buffer.size()) buffer.resize(length);
    return Bytes::Ok(std::move(buffer));
  }

  CmResult<std::string> NodeInstanceId(DevNode node, uint32_t capacity) override {
    std::vector<char> buffer(capacity + 1, '\0');
    const CONFIGRET result =
        ::CM_Get_Device_IDA(static_cast<DEVINST>(node), buffer.data(), capacity, 0);
    if (result != CR_SUCCESS) return CmResult<std::string>::Fail(ConfigRet{result});
    return CmResult<std::string>::Ok(std::string(buffer.data()));
  }
};

}  // namespace

DeviceSetup& GetDeviceSetup() {
  static WinDeviceSetup setup;
  return setup;
}

}  // namespace platform
