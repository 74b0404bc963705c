#include "sections/devices/device_class_listing.h"

#include <functional>
#include <string>

#include "machines/machine_fixture.h"
#include "machines/scanner_pc_devices.h"

namespace {

using sections::devices::ListDevicesOfClass;

constexpr char kUsbHeader[] = "*** Universal Serial Bus controllers *** \r\n";
constexpr char kMediaHeader[] = "*** Sound, video and game controllers *** \r\n";
constexpr char kImageHeader[] = "*** Imaging devices *** \r\n";
constexpr char kOtherHeader[] = "*** Other devices *** \r\n";

const std::string kUsbText =
    "*** Universal Serial Bus controllers *** \r\n"
    "Standard Enhanced PCI to USB Host Controller ; PCI\\VEN_8086&DEV_1E2D&SUBSYS_05771028&REV_04"
    " ; \r\n"
    "USB Root Hub ; USB\\ROOT_HUB20&VID8086&PID1E2D&REV0004 ; \r\n"
    "Generic USB Hub ; USB\\VID_05E3&PID_0608&REV_8537 ; \r\n"
    "USB xHCI Compliant Host Controller ; PCI\\VEN_8086&DEV_A2AF&SUBSYS_08561028&REV_00 ; \r\n"
    "USB Root Hub (USB 3.0) ; USB\\ROOT_HUB30&VID8086&PID_A2AF&REV0000 ; \r\n"
    "USB Mass Storage Device ; USB\\VID_0781&PID_5583&REV_0100 ; \r\n"
    "\r\n";
const std::string kMediaText =
    "*** Sound, video and game controllers *** \r\n"
    "Sonari High Definition Audio ; HDAUDIO\\FUNC_01&VEN_10EC&DEV_0255&SUBSYS_10280856&REV_1000"
    " ; \r\n"
    "Vistacam HD ; USB\\VID_0C45&PID_6366&MI_00 ; \r\n"
    "^ Status code (dec): 2. \r\n"
    "\r\n";
const std::string kImageText =
    "*** Imaging devices *** \r\n"
    "Lumora II Ultrasound Probe ; USB\\VID_1FC9&PID_2017&REV_0200 ; \r\n"
    "\r\n";
const std::string kOtherText =
    "*** Other devices *** \r\n"
    "Lumora Footswitch ; USB\\VID_1FC9&PID_2020&REV_0100 ; \r\n"
    "^ Status code (dec): 28. CM_PROB_FAILED_INSTALL\r\n"
    "\r\n";

// The four listings as the report asks for them.
std::string Usb() { return ListDevicesOfClass("USB", kUsbHeader, 2); }
std::string Media() { return ListDevicesOfClass("MEDIA", kMediaHeader, 2); }
std::string Image() { return ListDevicesOfClass("Image", kImageHeader, 2); }
std::string Other() { return ListDevicesOfClass("Unknown", kOtherHeader, 6); }

class DeviceClassListingTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    nodes_ = scanner_pc_devices::Describe();
  }
  void TearDown() override { EXPECT_EQ(fake::DeviceSetup().openSets, 0) << "a device set leaked"; }

  scanner_pc_devices::Nodes nodes_;
};

TEST_F(DeviceClassListingTest, ATypicalScannerPc) {
  EXPECT_EQ(Usb(), kUsbText);
  EXPECT_EQ(Media(), kMediaText);
  EXPECT_EQ(Image(), kImageText);
  EXPECT_EQ(Other(), kOtherText);
  // The listings ask for the flags they were given.
  EXPECT_EQ(fake::DeviceSetup().openedFlags, (std::vector<uint32_t>{2, 2, 2, 6}));
}

struct Change {
  const char* name;
  std::function<void(scanner_pc_devices::Nodes&)> change;
  std::function<std::string()> listing;
  std::string expected;
};

fake::FakeDeviceSetup& Devices() { return fake::DeviceSetup(); }

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at == std::string::npos) return "<not in the scanner PC's text: " + from + ">";
  return text.replace(at, from.size(), to);
}

class DeviceClassChangeTest : public DeviceClassListingTest,
                              public ::testing::WithParamInterface<Change> {};

TEST_P(DeviceClassChangeTest, ChangesTheListing) {
  GetParam().change(nodes_);
  EXPECT_EQ(GetParam().listing(), GetParam().expected);
}

const std::string kScannerLine = "Lumora II Ultrasound Probe ; USB\\VID_1FC9&PID_2017&REV_0200 ; \r\n";
const std::string kFootswitchLines =
    "Lumora Footswitch ; USB\\VID_1FC9&PID_2020&REV_0100 ; \r\n"
    "^ Status code (dec): 28. CM_PROB_FAILED_INSTALL\r\n";
const std::string kWebcamProblem = "^ Status code (dec): 2. \r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceClassChangeTest,
    ::testing::Values(
        Change{"NoPresentDevice", [](auto& n) { Devices().NodeAt(n.scanner).present = false; },
               [] { return Image(); }, "*** Imaging devices *** \r\n\r\n"},
        Change{"WithoutADescription",
               [](auto& n) { Devices().NodeAt(n.scanner).properties.erase(platform::kSpdrpDeviceDesc); },
               [] { return Image(); },
               Replaced(kImageText, kScannerLine, "USB\\VID_1FC9&PID_2017&REV_0200 ; \r\n")},
        Change{"WithNeitherValue",
               [](auto& n) {
                 Devices().NodeAt(n.scanner).properties.erase(platform::kSpdrpDeviceDesc);
                 Devices().NodeAt(n.scanner).propertyErrors[platform::kSpdrpHardwareId] = 5;
               },
               [] { return Image(); }, Replaced(kImageText, kScannerLine, "\r\n")},
        Change{"AnEmptyHardwareIdList",
               [](auto& n) { Devices().SetTexts(n.scanner, platform::kSpdrpHardwareId, {}); },
               [] { return Image(); },
               Replaced(kImageText, kScannerLine, "Lumora II Ultrasound Probe ;  ; \r\n")},
        Change{"ProblemWithANameAtTheTableEnd",
               [](auto& n) {
                 Devices().NodeAt(n.scanner).status |= platform::kDnHasProblem;
                 Devices().NodeAt(n.scanner).problem = 52;
               },
               [] { return Image(); },
               Replaced(kImageText, kScannerLine,
                        kScannerLine + "^ Status code (dec): 52. CM_PROB_UNSIGNED_DRIVER\r\n")},
        Change{"ProblemPastTheTable",
               [](auto& n) {
                 Devices().NodeAt(n.webcam).problem = 53;
               },
               [] { return Media(); },
               Replaced(kMediaText, kWebcamProblem, "^ Status code (dec): 53. \r\n")},
        Change{"ProblemNumberWithoutTheProblemFlag",
               [](auto& n) { Devices().NodeAt(n.webcam).status = fake::FakeDeviceSetup::kStartedStatus; },
               [] { return Media(); }, Replaced(kMediaText, kWebcamProblem, "")},
        Change{"FailingStatusQuery",
               [](auto& n) { Devices().NodeAt(n.webcam).statusFailure = platform::kCrNoSuchDevnode; },
               [] { return Media(); }, Replaced(kMediaText, kWebcamProblem, "")},
        Change{"ClassNotRegistered", [](auto&) { Devices().classes.erase("image"); },
               [] { return Image(); }, ""},
        Change{"ClassListFails", [](auto&) { Devices().classListFailure = 5; },
               [] { return Image(); }, ""},
        // Any failure of the counting call leads to the call with the list.
        Change{"CountingCallFailsOtherwise", [](auto&) { Devices().classCountFailure = 1; },
               [] { return Image(); }, kImageText},
        Change{"SetCannotBeOpened", [](auto&) { Devices().openFailure = 5; },
               [] { return Image(); }, ""},
        Change{"EnumerationEndsWithAnotherError",
               [](auto&) {
                 Devices().enumFailureAt = 1;
                 Devices().enumFailure = 5;
               },
               [] { return Media(); }, ""},
        Change{"OutOfMemoryKeepsWhatWasListed", [](auto&) { Devices().outOfMemoryAt = 1; },
               [] { return Media(); },
               "*** Sound, video and game controllers *** \r\n"
               "Sonari High Definition Audio ; "
               "HDAUDIO\\FUNC_01&VEN_10EC&DEV_0255&SUBSYS_10280856&REV_1000 ; \r\n"},
        // The footswitch is named by a class it cannot have now: it is not
        // listed, nor is any device of a named class.
        Change{"UnknownSkipsADeviceWithAClass",
               [](auto& n) { Devices().SetText(n.footswitch, platform::kSpdrpClass, "HIDClass"); },
               [] { return Other(); }, "*** Other devices *** \r\n\r\n"},
        Change{"UnknownSkipsAClassTooLongForItsBuffer",
               [](auto& n) {
                 Devices().SetText(n.footswitch, platform::kSpdrpClass, "SensorsAndLocation");
               },
               [] { return Other(); }, "*** Other devices *** \r\n\r\n"},
        Change{"UnknownSkipsAClassThatCannotBeRead",
               [](auto& n) { Devices().NodeAt(n.footswitch).propertyErrors[platform::kSpdrpClass] = 5; },
               [] { return Other(); }, "*** Other devices *** \r\n\r\n"},
        Change{"UnknownListsAClassNotFound",
               [](auto& n) {
                 Devices().NodeAt(n.footswitch).propertyErrors[platform::kSpdrpClass] =
                     platform::kErrorNotFound;
               },
               [] { return Other(); }, kOtherText},
        Change{"UnknownListsOnlyPresentDevices",
               [](auto& n) { Devices().NodeAt(n.footswitch).present = false; },
               [] { return Other(); }, "*** Other devices *** \r\n\r\n"},
        // Only the exact name lists the devices of no class; another spelling
        // is a class name like any other, and none is registered.
        Change{"LowerCaseUnknownIsAClassName", [](auto&) {},
               [] { return ListDevicesOfClass("unknown", kOtherHeader, 6); }, ""},
        // Without every class in the flags, there is no set without a class.
        Change{"UnknownWithoutAllClassesOpensNoSet", [](auto&) {},
               [] { return ListDevicesOfClass("Unknown", kOtherHeader, 2); }, ""}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST_F(DeviceClassListingTest, AClassWithSeveralIdentifiersListsTheFirst) {
  platform::ClassId second{};
  second[0] = 0xEE;
  Devices().classes["image"].push_back(second);
  EXPECT_EQ(Image(), kImageText);
  Devices().classes["image"].insert(Devices().classes["image"].begin(), second);
  EXPECT_EQ(Image(), "*** Imaging devices *** \r\n\r\n");
}

}  // namespace
