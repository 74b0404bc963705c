// Resource and control ids, shared by the resource script and the code.
#pragma once

#define IDR_MAINFRAME 128
#define IDD_DIAGSNAP_DIALOG 102

#define IDC_REPORT_VIEW 1000
#define IDC_SEND_MAIL 1001
#define IDC_SAVE_AS 1002
#define IDC_COPY_TO_CLIPBOARD 1003
