// Plays the user of diagsnap's dialog: waits until the dialog shows the
// finished report, then clicks the buttons given by their control ids, one
// after the other:  press_buttons 1001 1
// Exit code 0 when every click was delivered, 2 when the report never came.
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

constexpr char kDialogTitle[] = "Ultrasound System Information 2.2";
constexpr char kReportStart[] = "\r\nSYSTEM INFORMATION";
constexpr int kReportViewId = 1000;
constexpr DWORD kWaitLimitMs = 600000;
constexpr UINT kClickTimeoutMs = 120000;

std::string ViewText(HWND dialog) {
  HWND view = ::GetDlgItem(dialog, kReportViewId);
  DWORD_PTR length = 0;
  if (!view || !::SendMessageTimeoutA(view, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &length))
    return std::string();
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  if (!::SendMessageTimeoutA(view, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]),
                             SMTO_NORMAL, 5000, &copied))
    return std::string();
  text.resize(copied);
  return text;
}

HWND DialogWithReport() {
  const DWORD start = ::GetTickCount();
  while (::GetTickCount() - start < kWaitLimitMs) {
    HWND dialog = ::FindWindowA(nullptr, kDialogTitle);
    if (dialog && ViewText(dialog).compare(0, sizeof kReportStart - 1, kReportStart) == 0)
      return dialog;
    ::Sleep(250);
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  HWND dialog = DialogWithReport();
  if (!dialog) return 2;
  ::SetForegroundWindow(dialog);
  for (int i = 1; i < argc; ++i) {
    HWND button = ::GetDlgItem(dialog, std::atoi(argv[i]));
    DWORD_PTR ignored = 0;
    if (!button ||
        !::SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, kClickTimeoutMs, &ignored))
      return 1;
  }
  return 0;
}
