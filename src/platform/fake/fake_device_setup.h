// Devices the test describes: a tree of device nodes under a root, with
// their setup classes, registry properties and status, and the class names
// registered on the machine.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/device_setup.h"

namespace fake {

class FakeDeviceSetup : public platform::DeviceSetup {
 public:
  static constexpr platform::DevNode kRoot = platform::DevNode{1};
  static constexpr platform::DevNode kNone = platform::DevNode{0};
  // The status of a device that started without a problem.
  static constexpr uint32_t kStartedStatus = platform::kDnDriverLoaded | platform::kDnStarted |
                                             platform::kDnDisableable |
                                             platform::kDnNtEnumerator | platform::kDnNtDriver;

  struct Property {
    uint32_t type = 1;  // REG_SZ
    std::vector<uint8_t> bytes;
  };
  struct Node {
    platform::DevNode parent = kNone;
    platform::DevNode firstChild = kNone;
    platform::DevNode nextSibling = kNone;
    std::string instanceId;
    // The class whose device set lists the node; none: only every-class sets.
    std::optional<platform::ClassId> classId;
    bool present = true;
    std::map<uint32_t, Property> properties;      // by SPDRP number
    std::map<uint32_t, uint32_t> propertyErrors;  // reads of these fail so
    uint32_t status = kStartedStatus;
    uint32_t problem = 0;
    platform::ConfigRet statusFailure{};  // a failing status query's result
  };

  FakeDeviceSetup();

  // A node under `parent`, after its other children; its id.
  platform::DevNode AddNode(platform::DevNode parent, const std::string& instanceId);
  // A present device of class `className` (registered if need be) under the
  // root, with its description and hardware ids; its id.
  platform::DevNode AddDevice(const std::string& className, const std::string& description,
                              const std::vector<std::string>& hardwareIds,
                              platform::DevNode parent = kRoot);
  Node& NodeAt(platform::DevNode node);

  // The class identifier registered under `className`, registered when new.
  platform::ClassId ClassIdOf(const std::string& className);
  // REG_SZ with its NUL, and REG_MULTI_SZ with the closing NUL.
  void SetText(platform::DevNode node, uint32_t property, const std::string& text);
  void SetTexts(platform::DevNode node, uint32_t property, const std::vector<std::string>& texts);

  platform::Sized<std::vector<platform::ClassId>> ClassIdsFromName(const std::string& className,
                                                                   uint32_t capacity) override;
  platform::Result<std::unique_ptr<platform::DeviceInfoSet>> OpenDevices(
      const platform::ClassId* classId, uint32_t flags) override;
  platform::CmResult<platform::DevNodeStatus> NodeStatus(platform::DevNode node) override;
  platform::CmResult<platform::DevNode> RootNode() override;
  platform::CmResult<platform::DevNode> FirstChild(platform::DevNode node) override;
  platform::CmResult<platform::DevNode> NextSibling(platform::DevNode node) override;
  platform::CmResult<platform::DevNode> Parent(platform::DevNode node) override;
  platform::CmResult<std::vector<uint8_t>> NodeProperty(platform::DevNode node, uint32_t property,
                                                        uint32_t capacity) override;
  platform::CmResult<std::string> NodeInstanceId(platform::DevNode node,
                                                 uint32_t capacity) override;

  // Class names with their identifiers, by lower-cased name.
  std::map<std::string, std::vector<platform::ClassId>> classes;
  uint32_t classListFailure = 0;  // the call with a list fails so
  // The counting call (no list) fails so instead of ERROR_INSUFFICIENT_BUFFER.
  uint32_t classCountFailure = 0;
  uint32_t openFailure = 0;       // OpenDevices fails so
  // Enumeration fails with `enumFailure` at this index instead of listing it.
  uint32_t enumFailureAt = UINT32_MAX;
  uint32_t enumFailure = 0;
  // Enumerating this index runs out of memory.
  uint32_t outOfMemoryAt = UINT32_MAX;
  platform::ConfigRet rootFailure{};  // a failing RootNode's result

  // Device sets open now (each must be destroyed again), and opened so far
  // with their flags.
  int openSets = 0;
  std::vector<uint32_t> openedFlags;
  // Tree steps (child, sibling, parent) so far.
  size_t treeSteps = 0;

 private:
  std::map<platform::DevNode, Node> nodes_;
  uint32_t nextNode_ = 2;
};

FakeDeviceSetup& DeviceSetup();

}  // namespace fake
