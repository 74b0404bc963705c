// Replies that do not hold what they claim, from a device or its driver:
// each reads as a failed request, and nothing is read past the bytes returned.
#include <string>
#include <vector>

#include "machines/machine_fixture.h"
#include "machines/scanner_pc_devices.h"
#include "sections/usb/usb_replies.h"
#include "sections/usb/usb_tree.h"

namespace {

using Bytes = std::vector<uint8_t>;
using common::ByteView;
using fake::FakeUsbIo;
using sections::usb::ListUsbTree;
using sections::usb::ParseConnectionInformation;
using sections::usb::ParseFirstLanguage;
using sections::usb::ParseNameReply;
using sections::usb::ParseStringDescriptor;

// A descriptor request's reply: the 12-byte request, then the data.
Bytes DescriptorReply(const Bytes& data) {
  Bytes reply = data;
  reply.insert(reply.begin(), 12, 0);
  return reply;
}

// Bytes copied to the heap with nothing after them, so that a read past the
// end is one past the allocation.
std::u16string ParsedString(const Bytes& data, bool& parsed) {
  const Bytes reply = DescriptorReply(data);
  auto exact = std::make_unique<uint8_t[]>(reply.size());
  std::copy(reply.begin(), reply.end(), exact.get());
  const auto text = ParseStringDescriptor(ByteView(exact.get(), reply.size()));
  parsed = text.has_value();
  return text.value_or(u"");
}

TEST(UsbRepliesTest, StringDescriptors) {
  bool parsed = false;
  EXPECT_EQ(ParsedString({6, 3, 'A', 0, 'B', 0}, parsed), u"AB");
  EXPECT_TRUE(parsed);
  // No terminating zero past the descriptor: it ends with its bytes.
  EXPECT_EQ(ParsedString({6, 3, 'A', 0, 'B', 0, 'C', 0, 'D', 0}, parsed), u"AB");
  // An odd length leaves the half character out.
  EXPECT_EQ(ParsedString({7, 3, 'A', 0, 'B', 0, 'C'}, parsed), u"AB");
  EXPECT_EQ(ParsedString({8, 3, 'A', 0, 0, 0, 'C', 0}, parsed), u"A");
  EXPECT_EQ(ParsedString({2, 3}, parsed), u"");
  EXPECT_TRUE(parsed);
  // Shorter than its header says, without a header, or no data at all.
  ParsedString({0x20, 3, 'K', 0}, parsed);
  EXPECT_FALSE(parsed);
  ParsedString({1}, parsed);
  EXPECT_FALSE(parsed);
  ParsedString({0, 3, 'K', 0}, parsed);
  EXPECT_FALSE(parsed);
  ParsedString({}, parsed);
  EXPECT_FALSE(parsed);
  const Bytes zeros(11, 0);
  EXPECT_FALSE(ParseStringDescriptor(ByteView(zeros)).has_value());
}

TEST(UsbRepliesTest, NameRecords) {
  const Bytes hubName = fake::NameRecord(1, u"HUB");  // 8 + 8 bytes
  EXPECT_EQ(ParseNameReply(ByteView(hubName), 4, 8, 520), u"HUB");
  // A record that names more bytes than its buffer, or than came back.
  EXPECT_FALSE(ParseNameReply(ByteView(hubName), 4, 8, 15).has_value());
  const Bytes cut(hubName.begin(), hubName.end() - 2);
  EXPECT_FALSE(ParseNameReply(ByteView(cut), 4, 8, 520).has_value());
  // A length inside its own header, or no length at all.
  Bytes inside = hubName;
  inside[4] = 6;
  EXPECT_FALSE(ParseNameReply(ByteView(inside), 4, 8, 520).has_value());
  const Bytes noLength{1, 0, 0};
  EXPECT_FALSE(ParseNameReply(ByteView(noLength), 4, 8, 520).has_value());
  // Without a terminating zero, the name ends with the record.
  Bytes unterminated = hubName;
  unterminated[4] = 14;
  EXPECT_EQ(ParseNameReply(ByteView(unterminated), 4, 8, 520), u"HUB");
  unterminated[4] = 12;
  EXPECT_EQ(ParseNameReply(ByteView(unterminated), 4, 8, 520), u"HU");
}

// String descriptor 0: its first language at data bytes 2-3, little-endian;
// a reply that holds no whole language gives 0, as the zero-filled data would.
TEST(UsbRepliesTest, FirstLanguage) {
  struct Case {
    Bytes reply;
    uint16_t language;
  };
  const Case cases[] = {
      {DescriptorReply({4, 3, 0x09, 0x04}), 0x0409},
      {DescriptorReply({6, 3, 0x07, 0x04, 0x09, 0x04}), 0x0407},
      {DescriptorReply({4, 3, 0x01, 0x00}), 0x0001},
      {DescriptorReply({4, 3, 0x09}), 0},
      {DescriptorReply({4, 3}), 0},
      {Bytes(12, 0), 0},
      // Shorter than the request's own 12 bytes.
      {Bytes(11, 0), 0},
      {Bytes(11, 1), 0},
      {Bytes(), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseFirstLanguage(ByteView(c.reply)), c.language) << c.reply.size() << " bytes";
  }
}

TEST(UsbRepliesTest, ConnectionInformationTooShort) {
  Bytes record(35, 0);
  record[31] = 1;
  record[24] = 1;
  ASSERT_TRUE(ParseConnectionInformation(ByteView(record)).has_value());
  EXPECT_TRUE(ParseConnectionInformation(ByteView(record))->deviceIsHub);
  record.pop_back();
  EXPECT_FALSE(ParseConnectionInformation(ByteView(record)).has_value());
}

class UsbBadReplyTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    scanner_pc_devices::Describe();
    // Only the first controller, to keep the texts short.
    fake::UsbIo().controllers.erase("\\\\.\\hcd1");
  }
  void TearDown() override { EXPECT_EQ(fake::UsbIo().openHandles, 0) << "a device handle leaked"; }

  static FakeUsbIo::Controller& Ehci() { return fake::UsbIo().ControllerAt("\\\\.\\HCD0"); }
  static FakeUsbIo::Hub& External() { return fake::UsbIo().HubAt(scanner_pc_devices::kExternalHub); }
  static FakeUsbIo::Port& HubPort() {
    return fake::UsbIo().HubAt(scanner_pc_devices::kEhciRootHub).ports[1];
  }
  static FakeUsbIo::Port& Scanner() { return External().ports[3]; }
};

const std::string kEhciLine =
    "USB Root Hub: Standard Enhanced PCI to USB Host Controller; "
    "PCI\\VEN_8086&DEV_1E2D\\3&11583659&0&D0\r\n";
const std::string kHubLine =
    "      USB Hub: Generic USB Hub; USB\\VID_05E3&PID_0608\\5&1A2B3C&0&1\r\n";
const std::string kScannerStart = "            USB Device: VID=1fc9; PID=2017; REV=0200; ";

TEST_F(UsbBadReplyTest, StringDescriptorLongerThanItsReply) {
  Scanner().stringData[1] = {0x40, 3, 'K', 0, 'O', 0};
  EXPECT_EQ(ListUsbTree(""), kEhciLine + kHubLine + kScannerStart +
                                 "Manufacturer[01]=; Product[02]=Lumora II Probe; \r\n\r\n");
}

TEST_F(UsbBadReplyTest, StringWithoutATerminatingZero) {
  // 255 bytes of "A" characters and no zero anywhere: the text is what the
  // length holds, its last half character left out.
  Bytes data = {255, 3};
  while (data.size() < 255) data.push_back(data.size() % 2 == 0 ? 'A' : 0);
  Scanner().stringData[2] = data;
  const std::string text = ListUsbTree("");
  EXPECT_EQ(text, kEhciLine + kHubLine + kScannerStart + "Manufacturer[01]=KORAVEL; Product[02]=" +
                      std::string(126, 'A') + "; \r\n\r\n")
      << text;
}

TEST_F(UsbBadReplyTest, ControllerDriverKeyLongerThanItsBuffer) {
  Bytes reply = fake::ControllerNameRecord(u"{36FC9E60-C465-11CF-8056-444553540000}\\0000");
  reply[0] = 0x58;  // 600 bytes named: more than the 516 given
  reply[1] = 0x02;
  Ehci().driverKeyReply = reply;
  EXPECT_EQ(ListUsbTree(""), "");
}

TEST_F(UsbBadReplyTest, HubDriverKeyLongerThanTheReply) {
  Bytes reply = fake::NameRecord(1, u"{36fc9e60-c465-11cf-8056-444553540000}\\0004");
  reply[4] = static_cast<uint8_t>(reply.size() + 2);
  HubPort().driverKeyReply = reply;
  const std::string text = ListUsbTree("");
  EXPECT_EQ(text.substr(0, kEhciLine.size() + 17), kEhciLine + "      USB Hub: \r\n");
}

TEST_F(UsbBadReplyTest, RootHubNameLongerThanTheReply) {
  Bytes reply = fake::ControllerNameRecord(scanner_pc_devices::kEhciRootHub);
  reply.resize(reply.size() - 6);
  Ehci().rootHubNameReply = reply;
  EXPECT_EQ(ListUsbTree(""), kEhciLine + "\r\n");
}

TEST_F(UsbBadReplyTest, HubNameTooLongForTheNarrowBuffer) {
  const std::u16string name(253, u'H');
  HubPort().hubName = name;
  fake::UsbIo().HubAt(name) = External();
  EXPECT_EQ(ListUsbTree(""), kEhciLine + kHubLine + "\r\n");
}

TEST_F(UsbBadReplyTest, ShortConnectionAndNodeRecords) {
  Scanner().informationReply = Bytes(20, 1);
  EXPECT_EQ(ListUsbTree(""), kEhciLine + kHubLine + "\r\n");
  fake::UsbIo().HubAt(scanner_pc_devices::kEhciRootHub).informationReply = Bytes(6, 4);
  EXPECT_EQ(ListUsbTree(""), kEhciLine + "\r\n");
}

// A hub that names itself behind its own port: the walk stops at its depth
// bound instead of recursing without end.
TEST_F(UsbBadReplyTest, HubLoopEndsAtTheDepthBound) {
  External().ports[1] = HubPort();
  External().ports[1].hubName = scanner_pc_devices::kExternalHub;
  const std::string text = ListUsbTree("");
  size_t hubLines = 0;
  for (size_t at = text.find("USB Hub: "); at != std::string::npos; at = text.find("USB Hub: ", at + 1)) {
    ++hubLines;
  }
  // The walk's own bound, pinned at its value: hubs down to level 7 are
  // listed, the one at level 7 without its ports.
  EXPECT_EQ(hubLines, 8u);
  EXPECT_EQ(text.substr(0, kEhciLine.size() + kHubLine.size()), kEhciLine + kHubLine);
}

// Every one of 255 ports leads back to the same hub: the walk stops once
// it has examined its bound of ports.
TEST_F(UsbBadReplyTest, WideHubLoopEndsAtThePortBound) {
  External().numberOfPorts = 255;
  for (uint32_t port = 1; port <= 255; ++port) {
    External().ports[port] = HubPort();
    External().ports[port].hubName = scanner_pc_devices::kExternalHub;
  }
  const std::string text = ListUsbTree("");
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  // The root hub line, one line per examined port, the closing line.
  EXPECT_LE(lines, sections::usb::kMaxPortsExamined + 2);
  EXPECT_GT(lines, 255u);
  EXPECT_EQ(lines, 4098u);  // 4096 ports examined in all
}

}  // namespace
