// The program's one window: a modal dialog that gathers the report on a timer
// one second after it opens, shows it, and saves, copies or closes.
#pragma once

#include <windows.h>

#include <string>

#include "app/command_line.h"

namespace app {

class CDiagSnapDlg {
 public:
  explicit CDiagSnapDlg(HINSTANCE instance);
  CDiagSnapDlg(const CDiagSnapDlg&) = delete;
  CDiagSnapDlg& operator=(const CDiagSnapDlg&) = delete;

  // Runs the dialog until it closes.
  void DoModal();

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR HandleMessage(UINT message, WPARAM wParam);

  BOOL OnInitDialog();
  void OnTimer(UINT_PTR timerId);
  bool OnPaint();
  void OnCommand(int id, int notification);
  // E-mails the report view's text to the recipient with the subject.
  void SendReportByMail(bool disableInitialize, bool disableLogon);
  void Layout();

  HINSTANCE instance_;
  HWND window_ = nullptr;
  HICON icon_ = nullptr;
  // Recipient, subject and switches, read once at start-up.
  CommandLine commandLine_;
};

}  // namespace app
