#include "platform/fake/fake_device_setup.h"

#include <memory>
#include <new>

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"
#include "platform/registry.h"

namespace fake {
namespace {

class FakeDeviceInfoSet : public platform::DeviceInfoSet {
 public:
  FakeDeviceInfoSet(FakeDeviceSetup& owner, std::vector<platform::DevNode> devices)
      : owner_(owner), devices_(std::move(devices)) {
    ++owner_.openSets;
  }
  ~FakeDeviceInfoSet() override { --owner_.openSets; }

  platform::Result<platform::DevNode> EnumDevice(uint32_t index) override {
    if (CallFails("device_setup.EnumDevice"))
      return platform::Result<platform::DevNode>::Fail(platform::kErrorNotEnoughMemory);
    if (index == owner_.outOfMemoryAt) throw std::bad_alloc();
    if (index == owner_.enumFailureAt) return platform::Result<platform::DevNode>::Fail(owner_.enumFailure);
    if (index >= devices_.size()) {
      return platform::Result<platform::DevNode>::Fail(platform::kErrorNoMoreItems);
    }
    return platform::Result<platform::DevNode>::Ok(devices_[index]);
  }

  platform::Result<std::vector<uint8_t>> Property(uint32_t index, uint32_t property) override {
    return PropertyInBuffer(index, property, platform::kMostPropertyBytes);
  }

  platform::Result<std::vector<uint8_t>> PropertyInBuffer(uint32_t index, uint32_t property,
                                                          uint32_t capacity) override {
    using Bytes = platform::Result<std::vector<uint8_t>>;
    if (CallFails("device_setup.Property")) return Bytes::Fail(platform::kErrorInvalidData);
    if (index >= devices_.size()) return Bytes::Fail(platform::kErrorNoMoreItems);
    const FakeDeviceSetup::Node& node = owner_.NodeAt(devices_[index]);
    const auto error = node.propertyErrors.find(property);
    if (error != node.propertyErrors.end()) return Bytes::Fail(error->second);
    const auto found = node.properties.find(property);
    // SetupDi reports a property the device lacks as invalid data.
    if (found == node.properties.end()) return Bytes::Fail(platform::kErrorInvalidData);
    if (found->second.bytes.size() > capacity) {
      return Bytes::Fail(platform::kErrorInsufficientBuffer);
    }
    return Bytes::Ok(found->second.bytes);
  }

 private:
  FakeDeviceSetup& owner_;
  std::vector<platform::DevNode> devices_;
};

const ResetRegistration kReset([] { DeviceSetup() = FakeDeviceSetup(); });

std::vector<uint8_t> Bytes(const std::string& text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

}  // namespace

FakeDeviceSetup::FakeDeviceSetup() { nodes_[kRoot].instanceId = "HTREE\\ROOT\\0"; }

platform::DevNode FakeDeviceSetup::AddNode(platform::DevNode parent,
                                           const std::string& instanceId) {
  const platform::DevNode id{nextNode_++};
  Node& node = nodes_[id];
  node.parent = parent;
  node.instanceId = instanceId;
  Node& above = NodeAt(parent);
  if (above.firstChild == kNone) {
    above.firstChild = id;
  } else {
    platform::DevNode last = above.firstChild;
    while (NodeAt(last).nextSibling != kNone) last = NodeAt(last).nextSibling;
    NodeAt(last).nextSibling = id;
  }
  return id;
}

platform::DevNode FakeDeviceSetup::AddDevice(const std::string& className,
                                             const std::string& description,
                                             const std::vector<std::string>& hardwareIds,
                                             platform::DevNode parent) {
  const std::string instanceId = hardwareIds.empty() ? description : hardwareIds.front();
  const platform::DevNode id =
      AddNode(parent, instanceId + "\\" + std::to_string(nextNode_));
  NodeAt(id).classId = ClassIdOf(className);
  SetText(id, platform::kSpdrpClass, className);
  SetText(id, platform::kSpdrpDeviceDesc, description);
  SetTexts(id, platform::kSpdrpHardwareId, hardwareIds);
  return id;
}

FakeDeviceSetup::Node& FakeDeviceSetup::NodeAt(platform::DevNode node) { return nodes_.at(node); }

platform::ClassId FakeDeviceSetup::ClassIdOf(const std::string& className) {
  std::vector<platform::ClassId>& ids = classes[LowerCase(className)];
  if (ids.empty()) {
    platform::ClassId id{};
    id[0] = static_cast<uint8_t>(classes.size());
    for (size_t at = 0; at < className.size() && at + 1 < id.size(); ++at) {
      id[at + 1] = static_cast<uint8_t>(className[at]);
    }
    ids.push_back(id);
  }
  return ids.front();
}

void FakeDeviceSetup::SetText(platform::DevNode node, uint32_t property, const std::string& text) {
  NodeAt(node).properties[property] = Property{1, Bytes(text)};
}

void FakeDeviceSetup::SetTexts(platform::DevNode node, uint32_t property,
                               const std::vector<std::string>& texts) {
  std::vector<uint8_t> bytes;
  for (const std::string& text : texts) {
    const std::vector<uint8_t> one = Bytes(text);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  bytes.push_back(0);
  NodeAt(node).properties[property] = Property{platform::kRegMultiSz, bytes};
}

platform::Sized<std::vector<platform::ClassId>> FakeDeviceSetup::ClassIdsFromName(
    const std::string& className, uint32_t capacity) {
  using Ids = platform::Sized<std::vector<platform::ClassId>>;
  if (CallFails("device_setup.ClassIdsFromName")) {
    return Ids::Fail(platform::kErrorNotEnoughMemory, 0);
  }
  const auto found = classes.find(LowerCase(className));
  if (found == classes.end() || found->second.empty()) return Ids::Ok({}, 0);
  const size_t required = found->second.size();
  if (capacity < required) {
    return Ids::Fail(
        classCountFailure != 0 ? classCountFailure : platform::kErrorInsufficientBuffer, required);
  }
  if (classListFailure != 0) return Ids::Fail(classListFailure, required);
  return Ids::Ok(found->second, required);
}

platform::Result<std::unique_ptr<platform::DeviceInfoSet>> FakeDeviceSetup::OpenDevices(
    const platform::ClassId* classId, uint32_t flags) {
  using Opened = platform::Result<std::unique_ptr<platform::DeviceInfoSet>>;
  openedFlags.push_back(flags);
  if (CallFails("device_setup.OpenDevices")) return Opened::Fail(platform::kErrorNotEnoughMemory);
  if (openFailure != 0) return Opened::Fail(openFailure);
  const bool allClasses = (flags & platform::kDigcfAllClasses) != 0;
  // Without a class, only a set of every class can be had.
  if (!classId && !allClasses) return Opened::Fail(platform::kErrorInvalidParameter);
  std::vector<platform::DevNode> devices;
  for (const auto& [id, node] : nodes_) {
    if (id == kRoot) continue;
    if ((flags & platform::kDigcfPresent) != 0 && !node.present) continue;
    if (!allClasses && (!node.classId || *node.classId != *classId)) continue;
    devices.push_back(id);
  }
  return Opened::Ok(std::make_unique<FakeDeviceInfoSet>(*this, std::move(devices)));
}

platform::CmResult<platform::DevNodeStatus> FakeDeviceSetup::NodeStatus(platform::DevNode node) {
  using Status = platform::CmResult<platform::DevNodeStatus>;
  if (CallFails("device_setup.NodeStatus")) return Status::Fail(platform::kCrNoSuchDevnode);
  const auto found = nodes_.find(node);
  if (found == nodes_.end()) return Status::Fail(platform::kCrInvalidDevnode);
  if (found->second.statusFailure != platform::ConfigRet{}) {
    return Status::Fail(found->second.statusFailure);
  }
  return Status::Ok({found->second.status, found->second.problem});
}

platform::CmResult<platform::DevNode> FakeDeviceSetup::RootNode() {
  if (CallFails("device_setup.RootNode"))
    return platform::CmResult<platform::DevNode>::Fail(platform::kCrNoSuchDevnode);
  if (rootFailure != platform::ConfigRet{}) {
    return platform::CmResult<platform::DevNode>::Fail(rootFailure);
  }
  return platform::CmResult<platform::DevNode>::Ok(kRoot);
}

namespace {
platform::CmResult<platform::DevNode> Link(platform::DevNode to) {
  if (to == FakeDeviceSetup::kNone) {
    return platform::CmResult<platform::DevNode>::Fail(platform::kCrNoSuchDevnode);
  }
  return platform::CmResult<platform::DevNode>::Ok(to);
}
}  // namespace

platform::CmResult<platform::DevNode> FakeDeviceSetup::FirstChild(platform::DevNode node) {
  if (CallFails("device_setup.FirstChild"))
    return platform::CmResult<platform::DevNode>::Fail(platform::kCrNoSuchDevnode);
  ++treeSteps;
  return Link(NodeAt(node).firstChild);
}

platform::CmResult<platform::DevNode> FakeDeviceSetup::NextSibling(platform::DevNode node) {
  if (CallFails("device_setup.NextSibling"))
    return platform::CmResult<platform::DevNode>::Fail(platform::kCrNoSuchDevnode);
  ++treeSteps;
  return Link(NodeAt(node).nextSibling);
}

platform::CmResult<platform::DevNode> FakeDeviceSetup::Parent(platform::DevNode node) {
  if (CallFails("device_setup.Parent"))
    return platform::CmResult<platform::DevNode>::Fail(platform::kCrNoSuchDevnode);
  ++treeSteps;
  return Link(NodeAt(node).parent);
}

platform::CmResult<std::vector<uint8_t>> FakeDeviceSetup::NodeProperty(platform::DevNode node,
                                                                     uint32_t property,
                                                                     uint32_t capacity) {
  using Bytes = platform::CmResult<std::vector<uint8_t>>;
  const Node& found = NodeAt(node);
  if (CallFails("device_setup.NodeProperty")) return Bytes::Fail(platform::kCrNoSuchValue);
  // CM_DRP_ numbers are the SPDRP_ numbers plus one.
  const auto value = found.properties.find(property - 1);
  if (property == 0 || value == found.properties.end()) {
    return Bytes::Fail(platform::kCrNoSuchValue);
  }
  if (value->second.bytes.size() > capacity) return Bytes::Fail(platform::kCrBufferSmall);
  return Bytes::Ok(value->second.bytes);
}

platform::CmResult<std::string> FakeDeviceSetup::NodeInstanceId(platform::DevNode node,
                                                              uint32_t capacity) {
  const Node& found = NodeAt(node);
  if (CallFails("device_setup.NodeInstanceId"))
    return platform::CmResult<std::string>::Fail(platform::kCrNoSuchDevnode);
  if (found.instanceId.size() > capacity) {
    return platform::CmResult<std::string>::Fail(platform::kCrBufferSmall);
  }
  return platform::CmResult<std::string>::Ok(found.instanceId);
}

FakeDeviceSetup& DeviceSetup() {
  static FakeDeviceSetup setup;
  return setup;
}

}  // namespace fake

platform::DeviceSetup& platform::GetDeviceSetup() { return fake::DeviceSetup(); }
