// A typical scanner PC as WMI, the registry and the platform describe it.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fake/fake_display.h"
#include "platform/fake/fake_processors.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_sockets.h"
#include "platform/fake/fake_wmi.h"

namespace scanner_pc {

using platform::WmiKind;
using platform::WmiValue;

constexpr char kProcessorKey[] = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";

inline WmiValue Null() { return WmiValue::Of(WmiKind::kNull); }

inline void DescribeRegistry() {
  fake::FakeRegistry& registry = fake::Registry();
  const auto hklm = platform::RegistryRoot::kLocalMachine;
  registry.SetString(hklm, kProcessorKey, "VendorIdentifier", "GenuineIntel");
  registry.SetString(hklm, kProcessorKey, "ProcessorNameString",
                     "       Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");
  registry.SetString(hklm, kProcessorKey, "Identifier", "x86 Family 6 Model 158 Stepping 10");
  registry.SetDword(hklm, kProcessorKey, "~MHz", 3192);
}

inline void DescribePlatform() {
  fake::Processors().count = 12;
  fake::Processors().features.insert(platform::kPfXmmi64InstructionsAvailable);
  fake::Display().hasMode = true;
  fake::Display().mode = {1920, 1080, 32, 60};
  fake::Sockets().hostName = "SCANNER-PC";
  fake::Sockets().addresses["SCANNER-PC"] = {"192.168.1.17", "10.0.0.5"};
}

inline void DescribeWmi() {
  fake::FakeWmi& wmi = fake::Wmi();
  wmi.AddInstance("Win32_ComputerSystem", {{"Manufacturer", WmiValue::Text(u"Havrel Systems")},
                                           {"Model", WmiValue::Text(u"Prodesk 7")},
                                           {"NumberOfProcessors", WmiValue::Int32(1)}});
  wmi.AddInstance("Win32_Processor", {{"MaxClockSpeed", WmiValue::Int32(3192)},
                                      {"CurrentClockSpeed", WmiValue::Int32(3192)},
                                      {"LoadPercentage", WmiValue::Int32(7)}});
  wmi.AddInstance("Win32_DisplayConfiguration",
                  {{"DeviceName", WmiValue::Text(u"Vexa UHD Graphics 630")},
                   {"PelsWidth", WmiValue::Int32(1920)},
                   {"PelsHeight", WmiValue::Int32(1080)}});
  wmi.AddInstance("Win32_VideoController",
                  {{"AdapterRAM", WmiValue::Int32(1073741824)},
                   {"DriverVersion", WmiValue::Text(u"26.20.100.7262")},
                   {"DriverDate", WmiValue::Text(u"20190926000000.000000-000")}});
  wmi.AddInstance("Win32_VideoController", {{"AdapterRAM", WmiValue::Int32(536870912)},
                                            {"DriverVersion", WmiValue::Text(u"10.0.19041.1")},
                                            {"DriverDate", Null()}});
  wmi.AddInstance("Win32_BaseBoard", {{"Manufacturer", WmiValue::Text(u"Havrel Systems")},
                                      {"Model", Null()},
                                      {"Name", WmiValue::Text(u"Base Board")},
                                      {"Product", WmiValue::Text(u"0X8DXD")}});
  wmi.AddInstance("Win32_BIOS", {{"Manufacturer", WmiValue::Text(u"Havrel Systems")},
                                 {"Name", WmiValue::Text(u"1.14.0")},
                                 {"Version", WmiValue::Text(u"HAVREL - 1072009")}});
  wmi.AddInstance("Win32_USBController",
                  {{"Name", WmiValue::Text(u"Standard Enhanced PCI to USB Host Controller")},
                   {"Description", WmiValue::Text(u"Standard Enhanced PCI to USB Host Controller")},
                   {"DeviceID", WmiValue::Text(u"PCI\\VEN_8086&DEV_1E2D\\3&11583659&0&D0")},
                   {"PNPDeviceID", WmiValue::Text(u"PCI\\VEN_8086&DEV_1E2D\\3&11583659&0&D0")}});
  wmi.AddInstance("Win32_USBController",
                  {{"Name", WmiValue::Text(u"USB xHCI Compliant Host Controller")},
                   {"Description", WmiValue::Text(u"USB xHCI Compliant Host Controller")},
                   {"DeviceID", WmiValue::Text(u"PCI\\VEN_8086&DEV_A2AF\\3&11583659&0&A0")},
                   {"PNPDeviceID", WmiValue::Text(u"PCI\\VEN_8086&DEV_A2AF\\3&11583659&0&A0")}});
  wmi.AddInstance("Win32_IDEController",
                  {{"Name", WmiValue::Text(u"Standard SATA AHCI Controller")},
                   {"Description", WmiValue::Text(u"Standard SATA AHCI Controller")},
                   {"DeviceID", WmiValue::Text(u"PCI\\VEN_8086&DEV_A282\\3&11583659&0&B8")},
                   {"PNPDeviceID", WmiValue::Text(u"PCI\\VEN_8086&DEV_A282\\3&11583659&0&B8")}});
  wmi.AddInstance("Win32_SoundDevice",
                  {{"Name", WmiValue::Text(u"Sonari High Definition Audio")},
                   {"Description", WmiValue::Text(u"Sonari High Definition Audio")},
                   {"Manufacturer", WmiValue::Text(u"Sonari")}});
  wmi.AddInstance("Win32_OnBoardDevice", {{"Description", WmiValue::Text(u"Onboard IGD")},
                                          {"DeviceType", WmiValue::Int32(3)}});
  wmi.AddInstance("Win32_Printer", {{"Name", WmiValue::Text(u"PDF Writer")},
                                    {"Default", WmiValue::Boolean(false)},
                                    {"PortName", WmiValue::Text(u"PORTPROMPT:")}});
  wmi.AddInstance("Win32_Printer", {{"Name", WmiValue::Text(u"Office Laser 400")},
                                    {"Default", WmiValue::Boolean(true)},
                                    {"PortName", WmiValue::Text(u"IP_192.168.1.20")}});
  wmi.AddInstance("Win32_NetworkAdapterConfiguration",
                  {{"Description", WmiValue::Text(u"WAN Miniport (IP)")},
                   {"IPEnabled", WmiValue::Boolean(false)},
                   {"MACAddress", Null()}});
  wmi.AddInstance("Win32_NetworkAdapterConfiguration",
                  {{"Description", WmiValue::Text(u"Ethernet Connection (7) I219-LM")},
                   {"IPEnabled", WmiValue::Boolean(true)},
                   {"MACAddress", WmiValue::Text(u"A4:BB:6D:12:34:56")}});
  wmi.AddInstance("Win32_NetworkAdapterConfiguration",
                  {{"Description", WmiValue::Text(u"Vexa Wireless-AC 9560")},
                   {"IPEnabled", WmiValue::Boolean(true)},
                   {"MACAddress", WmiValue::Text(u"DC:71:96:AB:CD:EF")}});
}

inline void Describe() {
  DescribeRegistry();
  DescribePlatform();
  DescribeWmi();
}

// The property of the instance at `index` of the class's query.
inline WmiValue& Property(const std::string& className, size_t index, const std::string& name) {
  for (auto& property : fake::Wmi().results["SELECT * FROM " + className].at(index))
    if (property.first == name) return property.second;
  throw std::out_of_range(name);
}

inline std::vector<fake::WmiProperties>& Instances(const std::string& className) {
  return fake::Wmi().results["SELECT * FROM " + className];
}

}  // namespace scanner_pc
