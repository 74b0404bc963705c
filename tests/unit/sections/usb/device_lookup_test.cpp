#include "sections/usb/device_lookup.h"

#include <string>

#include "machines/machine_fixture.h"
#include "platform/fake/fake_code_page.h"
#include "platform/fake/fake_device_setup.h"

namespace {

using fake::FakeDeviceSetup;
using platform::DevNode;
using sections::usb::FindDeviceByDriverKey;
using sections::usb::SameDriverKey;

FakeDeviceSetup& Devices() { return fake::DeviceSetup(); }

DevNode KeyedNode(DevNode parent, const std::string& id, const std::string& key,
                  const std::string& description) {
  const DevNode node = Devices().AddNode(parent, id);
  Devices().SetText(node, platform::kSpdrpDriver, key);
  Devices().SetText(node, platform::kSpdrpDeviceDesc, description);
  return node;
}

using DeviceLookupTest = MachineTest;

TEST_F(DeviceLookupTest, FindsTheFirstMatchInPreOrderIgnoringCase) {
  const DevNode pci = KeyedNode(FakeDeviceSetup::kRoot, "PCI\\A", "{K}\\0000", "PCI bus");
  const DevNode controller = KeyedNode(pci, "PCI\\A\\1", "{k}\\0001", "Controller");
  KeyedNode(controller, "USB\\ROOT", "{k}\\0002", "Root hub");
  // A later sibling of the controller's parent with the same key.
  KeyedNode(FakeDeviceSetup::kRoot, "ACPI\\B", "{K}\\0002", "Other");
  EXPECT_EQ(FindDeviceByDriverKey("{K}\\0002", false), "Root hub");
  EXPECT_EQ(FindDeviceByDriverKey("{K}\\0002", true), "USB\\ROOT");
  EXPECT_EQ(FindDeviceByDriverKey("{K}\\0001", true), "PCI\\A\\1");
  EXPECT_EQ(FindDeviceByDriverKey("{K}\\0003", false), std::nullopt);
}

TEST_F(DeviceLookupTest, FailingReadsFindNothing) {
  const DevNode node = KeyedNode(FakeDeviceSetup::kRoot, "PCI\\A", "{K}\\0000", "");
  // A description that does not fit the 200-byte answer.
  Devices().SetText(node, platform::kSpdrpDeviceDesc, std::string(200, 'd'));
  EXPECT_EQ(FindDeviceByDriverKey("{K}\\0000", false), std::nullopt);
  // An id that fills the 200-byte result without its NUL is still given.
  Devices().NodeAt(node).instanceId = std::string(201, 'i');
  EXPECT_EQ(FindDeviceByDriverKey("{K}\\0000", true), std::nullopt);
  Devices().NodeAt(node).instanceId = std::string(200, 'i');
  EXPECT_EQ(FindDeviceByDriverKey("{K}\\0000", true), std::string(200, 'i'));
  // A driver key too long for its buffer is no match.
  Devices().SetText(node, platform::kSpdrpDriver, std::string(200, 'k'));
  EXPECT_EQ(FindDeviceByDriverKey(std::string(200, 'k'), true), std::nullopt);
  Devices().rootFailure = platform::kCrNoSuchDevnode;
  Devices().SetText(node, platform::kSpdrpDriver, "{K}\\0000");
  EXPECT_EQ(FindDeviceByDriverKey("{K}\\0000", true), std::nullopt);
}

TEST_F(DeviceLookupTest, ATreeDeeperThanTheBoundIsNotSearchedBelowIt) {
  DevNode node = FakeDeviceSetup::kRoot;
  for (int depth = 1; depth <= sections::usb::kMaxDeviceTreeDepth + 5; ++depth) {
    node = KeyedNode(node, "NODE\\" + std::to_string(depth), "key" + std::to_string(depth),
                     "at " + std::to_string(depth));
  }
  EXPECT_EQ(FindDeviceByDriverKey("key64", false), "at 64");
  EXPECT_EQ(FindDeviceByDriverKey("key65", false), std::nullopt);
}

TEST_F(DeviceLookupTest, ALoopInTheTreeEndsTheWalk) {
  const DevNode a = KeyedNode(FakeDeviceSetup::kRoot, "A", "a", "A");
  const DevNode b = KeyedNode(a, "B", "b", "B");
  // B's child is the root again: every step down leads around.
  Devices().NodeAt(b).firstChild = FakeDeviceSetup::kRoot;
  EXPECT_EQ(FindDeviceByDriverKey("missing", false), std::nullopt);
  EXPECT_LE(Devices().treeSteps, 2 * sections::usb::kMaxDeviceTreeSteps);

  // Siblings that lead around in a ring.
  Devices().treeSteps = 0;
  Devices().NodeAt(b).firstChild = FakeDeviceSetup::kNone;
  Devices().NodeAt(b).nextSibling = b;
  EXPECT_EQ(FindDeviceByDriverKey("missing", false), std::nullopt);
  EXPECT_LE(Devices().treeSteps, 2 * sections::usb::kMaxDeviceTreeSteps);
}

TEST_F(DeviceLookupTest, AWideTreeIsWalkedUpToTheStepBound) {
  for (size_t n = 0; n < 3000; ++n) {
    KeyedNode(FakeDeviceSetup::kRoot, "N\\" + std::to_string(n), "k" + std::to_string(n), "d");
  }
  EXPECT_EQ(FindDeviceByDriverKey("k2999", true), "N\\2999");
}

// A row of `count` siblings under the root keyed "k1" to "k<count>". Each
// node is added as the only child of the one before and then moved up beside
// it: appending to the root's children walks the whole row every time.
void AddSiblingRow(size_t count) {
  DevNode previous = FakeDeviceSetup::kNone;
  for (size_t n = 1; n <= count; ++n) {
    const std::string name = std::to_string(n);
    const DevNode node = KeyedNode(previous == FakeDeviceSetup::kNone ? FakeDeviceSetup::kRoot
                                                                      : previous,
                                   "N\\" + name, "k" + name, "d" + name);
    if (previous != FakeDeviceSetup::kNone) {
      Devices().NodeAt(previous).firstChild = FakeDeviceSetup::kNone;
      Devices().NodeAt(previous).nextSibling = node;
      Devices().NodeAt(node).parent = FakeDeviceSetup::kRoot;
    }
    previous = node;
  }
}

TEST_F(DeviceLookupTest, TheStepBoundEndsTheWalkAfterTwentyThousandNodes) {
  // The root and the first 19999 of the row are the walk's 20000 steps.
  AddSiblingRow(20001);
  EXPECT_EQ(FindDeviceByDriverKey("k1", true), "N\\1");
  EXPECT_EQ(FindDeviceByDriverKey("k19999", true), "N\\19999");
  EXPECT_EQ(FindDeviceByDriverKey("k20000", true), std::nullopt);
  EXPECT_EQ(FindDeviceByDriverKey("k20001", true), std::nullopt);
}

TEST(SameDriverKeyTest, CaseOfSingleBytesOnly) {
  fake::ResetMachine();
  fake::CodePage().leadBytes = {0x81};
  EXPECT_TRUE(SameDriverKey("{36FC9E60}\\0000", "{36fc9e60}\\0000"));
  EXPECT_FALSE(SameDriverKey("{36FC9E60}\\0000", "{36fc9e60}\\0001"));
  EXPECT_FALSE(SameDriverKey("abc", "abcd"));
  // The second byte of a double-byte character is not a letter to fold.
  EXPECT_FALSE(SameDriverKey("\x81" "a", "\x81" "A"));
  EXPECT_TRUE(SameDriverKey("\x81" "a" "b", "\x81" "a" "B"));
  // A second byte of a lead byte's value starts no character of its own.
  EXPECT_TRUE(SameDriverKey("\x81\x81" "a", "\x81\x81" "A"));
}

}  // namespace
