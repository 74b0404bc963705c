// A typical scanner PC's devices: two host controllers with their root hubs,
// an external hub with the scanner behind it, a keyboard and a memory stick,
// a sound device, a footswitch whose driver did not install, a webcam whose
// loader is missing, and a memory stick that was unplugged.
#pragma once

#include <string>

#include "platform/fake/fake_device_setup.h"
#include "platform/fake/fake_usb_io.h"

namespace scanner_pc_devices {

using platform::DevNode;

constexpr char kEhciKey[] = "{36fc9e60-c465-11cf-8056-444553540000}\\0000";
constexpr char kXhciKey[] = "{36fc9e60-c465-11cf-8056-444553540000}\\0001";
constexpr char kHubKey[] = "{36fc9e60-c465-11cf-8056-444553540000}\\0004";
constexpr char16_t kEhciRootHub[] =
    u"USB#ROOT_HUB20#4&2a6d3c1&0#{f18a0e88-c30c-11d0-8815-00a0c906bed8}";
constexpr char16_t kXhciRootHub[] =
    u"USB#ROOT_HUB30#4&3b7e4d2&0&0#{f18a0e88-c30c-11d0-8815-00a0c906bed8}";
constexpr char16_t kExternalHub[] =
    u"USB#VID_05E3&PID_0608#5&1a2b3c&0&1#{f18a0e88-c30c-11d0-8815-00a0c906bed8}";

struct Nodes {
  DevNode ehci;
  DevNode xhci;
  DevNode hub;
  DevNode scanner;
  DevNode footswitch;
  DevNode webcam;
};

inline Nodes DescribeDevices() {
  fake::FakeDeviceSetup& setup = fake::DeviceSetup();
  Nodes nodes{};
  nodes.ehci = setup.AddDevice("USB", "Standard Enhanced PCI to USB Host Controller",
                               {"PCI\\VEN_8086&DEV_1E2D&SUBSYS_05771028&REV_04",
                                "PCI\\VEN_8086&DEV_1E2D&SUBSYS_05771028",
                                "PCI\\VEN_8086&DEV_1E2D&CC_0C0320"});
  setup.NodeAt(nodes.ehci).instanceId = "PCI\\VEN_8086&DEV_1E2D\\3&11583659&0&D0";
  setup.SetText(nodes.ehci, platform::kSpdrpDriver, kEhciKey);
  const DevNode rootHub20 =
      setup.AddDevice("USB", "USB Root Hub", {"USB\\ROOT_HUB20&VID8086&PID1E2D&REV0004"},
                      nodes.ehci);
  setup.SetText(rootHub20, platform::kSpdrpDriver,
                "{36fc9e60-c465-11cf-8056-444553540000}\\0002");
  nodes.hub = setup.AddDevice("USB", "Generic USB Hub",
                              {"USB\\VID_05E3&PID_0608&REV_8537", "USB\\VID_05E3&PID_0608"},
                              rootHub20);
  setup.NodeAt(nodes.hub).instanceId = "USB\\VID_05E3&PID_0608\\5&1A2B3C&0&1";
  setup.SetText(nodes.hub, platform::kSpdrpDriver, kHubKey);
  nodes.scanner = setup.AddDevice("Image", "Lumora II Ultrasound Probe",
                                  {"USB\\VID_1FC9&PID_2017&REV_0200", "USB\\VID_1FC9&PID_2017"},
                                  nodes.hub);

  nodes.xhci = setup.AddDevice("USB", "USB xHCI Compliant Host Controller",
                               {"PCI\\VEN_8086&DEV_A2AF&SUBSYS_08561028&REV_00"});
  setup.NodeAt(nodes.xhci).instanceId = "PCI\\VEN_8086&DEV_A2AF\\3&11583659&0&A0";
  setup.SetText(nodes.xhci, platform::kSpdrpDriver, kXhciKey);
  const DevNode rootHub30 = setup.AddDevice(
      "USB", "USB Root Hub (USB 3.0)", {"USB\\ROOT_HUB30&VID8086&PID_A2AF&REV0000"}, nodes.xhci);
  setup.SetText(rootHub30, platform::kSpdrpDriver,
                "{36fc9e60-c465-11cf-8056-444553540000}\\0003");
  setup.AddDevice("HIDClass", "USB Input Device", {"USB\\VID_046D&PID_C31C&REV_6400"}, rootHub30);
  setup.AddDevice("USB", "USB Mass Storage Device", {"USB\\VID_0781&PID_5583&REV_0100"},
                  rootHub30);

  setup.AddDevice("MEDIA", "Sonari High Definition Audio",
                  {"HDAUDIO\\FUNC_01&VEN_10EC&DEV_0255&SUBSYS_10280856&REV_1000"});
  nodes.webcam = setup.AddDevice("MEDIA", "Vistacam HD", {"USB\\VID_0C45&PID_6366&MI_00"});
  setup.NodeAt(nodes.webcam).status = 0x01802400;
  setup.NodeAt(nodes.webcam).problem = 2;

  // The footswitch's driver never installed: it has no class.
  nodes.footswitch = setup.AddNode(fake::FakeDeviceSetup::kRoot,
                                   "USB\\VID_1FC9&PID_2020\\FS0001");
  setup.SetText(nodes.footswitch, platform::kSpdrpDeviceDesc, "Lumora Footswitch");
  setup.SetTexts(nodes.footswitch, platform::kSpdrpHardwareId,
                 {"USB\\VID_1FC9&PID_2020&REV_0100", "USB\\VID_1FC9&PID_2020"});
  setup.NodeAt(nodes.footswitch).status = 0x01802400;
  setup.NodeAt(nodes.footswitch).problem = 28;

  const DevNode unplugged = setup.AddDevice("USB", "USB Mass Storage Device",
                                            {"USB\\VID_090C&PID_1000&REV_1100"});
  setup.NodeAt(unplugged).present = false;
  return nodes;
}

inline void DescribeUsb() {
  fake::FakeUsbIo& usb = fake::UsbIo();
  fake::FakeUsbIo::Controller& ehci = usb.ControllerAt("\\\\.\\HCD0");
  // The controller's driver spells the key in capitals.
  ehci.driverKey = u"{36FC9E60-C465-11CF-8056-444553540000}\\0000";
  ehci.rootHubName = kEhciRootHub;
  fake::FakeUsbIo::Hub& root20 = usb.HubAt(kEhciRootHub);
  root20.numberOfPorts = 2;
  fake::FakeUsbIo::Port& hubPort = root20.ports[1];
  hubPort.isHub = true;
  hubPort.idVendor = 0x05e3;
  hubPort.idProduct = 0x0608;
  hubPort.hubName = kExternalHub;
  hubPort.driverKey = u"{36fc9e60-c465-11cf-8056-444553540000}\\0004";
  root20.ports[2].connectionStatus = 3;  // DeviceCausedOvercurrent
  root20.ports[2].idVendor = 0x0bda;

  fake::FakeUsbIo::Hub& external = usb.HubAt(kExternalHub);
  external.numberOfPorts = 4;
  fake::FakeUsbIo::Port& scanner = external.ports[3];
  scanner.idVendor = 0x1fc9;
  scanner.idProduct = 0x2017;
  scanner.bcdDevice = 0x0200;
  scanner.iManufacturer = 1;
  scanner.iProduct = 2;
  scanner.strings = {{1, u"KORAVEL"}, {2, u"Lumora II Probe"}};

  fake::FakeUsbIo::Controller& xhci = usb.ControllerAt("\\\\.\\HCD1");
  xhci.driverKey = u"{36fc9e60-c465-11cf-8056-444553540000}\\0001";
  xhci.rootHubName = kXhciRootHub;
  fake::FakeUsbIo::Hub& root30 = usb.HubAt(kXhciRootHub);
  root30.numberOfPorts = 4;
  fake::FakeUsbIo::Port& keyboard = root30.ports[1];
  keyboard.idVendor = 0x046d;
  keyboard.idProduct = 0xc31c;
  keyboard.bcdDevice = 0x6400;
  keyboard.iManufacturer = 1;
  keyboard.iProduct = 2;
  keyboard.strings = {{1, u"Havrel"}, {2, u"USB Keyboard"}};
  fake::FakeUsbIo::Port& stick = root30.ports[3];
  stick.idVendor = 0x0781;
  stick.idProduct = 0x5583;
  stick.bcdDevice = 0x0100;
  stick.iManufacturer = 1;
  stick.iProduct = 2;
  stick.iSerialNumber = 3;
  stick.strings = {{1, u"Verbat"}, {2, u"Store N Go"}, {3, u"4C530001"}};
}

inline Nodes Describe() {
  const Nodes nodes = DescribeDevices();
  DescribeUsb();
  return nodes;
}

}  // namespace scanner_pc_devices
