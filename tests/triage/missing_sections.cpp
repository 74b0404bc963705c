#include "triage/missing_sections.h"

#include <cstdio>

namespace triage_test {
namespace {

std::string Format(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Separator() { return "==========================================\r\n"; }

std::string EventHeader(const char* title) {
  return Separator() + title + "\r\nCurrent date and time: 2020.04.24  08:47:02 \r\n\r\n";
}

}  // namespace

std::string MissingSections::DevicesOfClass(const std::string& className,
                                            const std::string& header) const {
  std::string text = header;
  if (className == "USB") {
    text +=
        "Standard Enhanced PCI to USB Host Controller ; PCI\\VEN_8086&DEV_1E2D&SUBSYS_00000000 ; "
        "\r\n"
        "USB Root Hub ; USB\\ROOT_HUB20&VID8086&PID1E2D ; \r\n"
        "Lumora Probe L40 ; USB\\VID_1A2B&PID_0040&REV_0102 ; \r\n";
    if (probeProblem != 0)
      text += Format("^ Status code (dec): %d. ", probeProblem) +
              (probeProblem == 28 ? "CM_PROB_FAILED_INSTALL" : "") + "\r\n";
  } else if (className == "MEDIA") {
    text += "Sonari High Definition Audio ; HDAUDIO\\FUNC_01&VEN_10EC&DEV_0255 ; \r\n";
  } else if (className == "Image") {
    text += "Lumora Frame Grabber ; USB\\VID_1A2B&PID_0101 ; \r\n";
  } else if (className == "Unknown") {
    // A device without a driver: its class is empty, its problem 28.
    text += "Lumora Footswitch ; USB\\VID_1A2B&PID_0201 ; \r\n"
            "^ Status code (dec): 28. CM_PROB_FAILED_INSTALL\r\n";
  }
  return text + "\r\n";
}

std::string MissingSections::UsbTree() const {
  return "USB Root Hub: Standard Enhanced PCI to USB Host Controller; "
         "PCI\\VEN_8086&DEV_1E2D\\3&11583659&0&D0\r\n"
         "      USB Device: VID=1a2b; PID=0040; REV=0102; Manufacturer[01]=KORAVEL; "
         "Product[02]=Lumora Probe L40; \r\n"
         "\r\n";
}

std::string MissingSections::ProductFiles() const {
  return "*** Files Information ***\r\n\r\n"
         "---\r\nInstalled drivers:\r\n\r\n"
         "WARNING. ULTRASOUND SCANNER DRIVERS NOT FOUND !!! Please check if drivers package was "
         "properly installed.\r\n"
         "---\r\n\r\n"
         "C:\\Windows\\system32\\LumoraCapture.ax\r\n"
         "Version (major.minor.build.subbuild): 2.4.1.0    LoadLibrary: OK. \r\n"
         "Size : 183808  bytes;        Modification time : 2020.03.01 10:00:00\r\n"
         "MD5: 0C1D2E3F405162738495A6B7C8D9EAFB\r\n\r\n"
         "C:\\Windows\\system32\\LumoraRender.dll\r\n"
         "Version (major.minor.build.subbuild): 2.4.1.0    LoadLibrary: FAILED. \r\n"
         "Size : 1048576  bytes;        Modification time : 2020.03.01 10:00:00\r\n"
         "MD5: " + renderMd5 + "\r\n\r\n"
         "C:\\Windows\\system32\\LumoraScanConvert.dll\r\n"
         "File NOT FOUND.\r\n\r\n"
         "C:\\Windows\\system32\\LumoraKernels.cl\r\n"
         "Size : 20480  bytes;        Modification time : 2020.03.01 10:00:00\r\n"
         "MD5: 11223344556677889900AABBCCDDEEFF\r\n\r\n"
         "\r\n"
         "[D] C:\\Windows\\Minidump\\\r\n"
         " [F] 042120-10437-01.dmp; 2020.04.21  06:10:00\r\n"
         "--------------------\r\n"
         "C:\\Windows\\Minidump\\\\042120-10437-01.dmp\r\n"
         "Bugcheck code 000000D1\r\n"
         "Arguments 00000000`00000028 00000000`00000002 00000000`00000000 fffff801`1a2b3c4d\r\n"
         " # Child-SP          RetAddr           Call Site\r\n"
         "00 ffff8a0c`0ea3f0e8 fffff801`2cc0b469 lsx40usb+0x1c4d\r\n"
         "01 ffff8a0c`0ea3f0f0 fffff801`2cc07769 nt!KiPageFault+0x469\r\n"
         "02 ffff8a0c`0ea3f280 fffff801`2cc01234 nt!KiIdleLoop+0x44\r\n"
         "--------------------\r\n"
         " [F] 031420-9812-01.dmp; 2020.03.14  10:00:00\r\n"
         "\r\n";
}

std::string MissingSections::RunningProcesses() const {
  return "*** Running Processes ***\r\n\r\n"
         "[System Process]\r\n^\tThreads:     4; \r\n"
         "C:\\Windows\\explorer.exe\r\n" +
         Format("^ Mem: %5d MB; ", explorerMegabytes) + "\tPeak Mem:   120 MB; " +
         Format("\tHandles: %5d; ", explorerHandles) +
         "\tUser Obj:   412; \tGDI Obj:   689; \tThreads:    71; \r\n"
         "C:\\Program Files\\KORAVEL\\Lumora II\\Lumora.exe\r\n"
         "^ Mem:   412 MB; \tPeak Mem:   530 MB; \tHandles:  1022; \tUser Obj:   120; "
         "\tGDI Obj:   340; \tThreads:    38; \r\n";
}

std::string MissingSections::EventLogs() const {
  return EventHeader("*** Applications Event Log Information ***") +
         // Newest first; the crash names the product's executable on the
         // second line of its message, the module description follows.
         "2020.04.22  14:03:11 : Application Error : Faulting application start time: "
         "0x01d618a2c3b4e5f6\r\n"
         "Faulting application path: C:\\Program Files\\KORAVEL\\Lumora II\\Lumora.exe\r\n"
         "Faulting module path: C:\\Program Files\\KORAVEL\\Lumora II\\LumoraRender.dll ; "
         "Lumora.exe ; 2.4.1.0 ; LumoraRender.dll ; \r\n"
         "* File: C:\\Program Files\\KORAVEL\\Lumora II\\lumorarender.dll \r\n"
         "Version (major.minor.build.subbuild): 2.4.1.0   Size : 1048576  bytes;        "
         "Modification time : 2020.03.01 10:00:00\r\n"
         "* Number of entries in debug directory: 1 \n\r\n"
         "\n* Debug directory entry 1: \n\r\n"
         "Type: 2 ( CodeView ) \n\r\n"
         "\r\n"
         "2020.04.20  09:12:40 : Application Hang : The program LumoraSvc.exe version 2.4.1.0 "
         "stopped interacting with Windows. ; \r\n"
         "2020.04.19  18:00:02 : Winlogon : WARNING. Not a 32-bit operating system. ; \r\n"
         "\r\n" +
         EventHeader("*** Setup Event Log Information ***") +
         "2020.04.10 12:00:00 : Microsoft-Windows-Servicing : Package KB4556799 failed to be "
         "changed to the Installed state.\r\n"
         "\r\n" +
         EventHeader("*** System Event Log Information ***") +
         "2020.04.23  07:00:05 : Lumora L40 : The device was removed while in use. ; \r\n"
         "2020.04.23  06:59:58 : lsx20usb : The scanner firmware did not answer. ; \r\n"
         "2020.04.21  06:10:02 : System Error : The computer has rebooted from a bugcheck. ; \r\n"
         "2020.04.18  07:00:05 : Lumora L40 : The device was removed while in use. ; \r\n"
         "WARNING. Found old ultrasound scanner drivers.\r\n";
}

}  // namespace triage_test
