#include "benchmark/report_head.h"

namespace bench {

std::string ProductLogReportHead() {
  return "\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: 2020.04.24  08:46:30 \r\n\r\n"
         "*** Operating System *** \r\n\r\nOS build: Windows 10;   Product name: Windows 10 Pro\r\n"
         "CPU: x86 - 64\r\nWARNING. Not a 32-bit operating system.\r\n\r\n"
         "*** Logical Disks *** \r\nHDD c:\\  -> Size: 243000 MB  Free: 1500 MB\r\n\r\n"
         "*** Memory ***\r\nRAM Total: 8192 MB\r\nRAM Free: 3100 MB\r\n\r\n"
         "\r\n\r\n*** Universal Serial Bus controllers *** \r\n"
         "Lumora Probe L40 ; USB\\VID_1A2B&PID_0040&REV_0102 ; \r\n"
         "^ Status code (dec): 28. CM_PROB_FAILED_INSTALL\r\n\r\n"
         "*** Files Information ***\r\n\r\n---\r\nInstalled drivers:\r\n\r\n"
         "WARNING. ULTRASOUND SCANNER DRIVERS NOT FOUND !!! Please check if drivers package was "
         "properly installed.\r\n---\r\n\r\n"
         "\r\n*** 4D ***\r\n\r\nRUR4D Requirements: OK\r\n"
         "\r\n==========================================\r\n"
         "C:\\ProgramData\\KORAVEL\\Lumora II\\log.txt\r\n\r\n"
         "*** Ultrasound software log file ***\r\n";
}

}  // namespace bench
