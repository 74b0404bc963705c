#include "app/win/diagsnap_dlg.h"

#include "app/default_collectors.h"
#include "app/dialog_layout.h"
#include "app/gathering.h"
#include "app/mail_delivery.h"
#include "app/win/failure_handler.h"
#include "app/win/report_view.h"
#include "app/win/resource.h"
#include "app/win/view_text_output.h"
#include "app/window_title.h"
#include "common/progress.h"
#include "platform/process.h"
#include "platform/win/main_window_win.h"

namespace app {

using common::kReportViewId;
using common::kWaitingText;

static_assert(IDC_REPORT_VIEW == kReportViewId, "the progress tick writes into the report view");

namespace {

constexpr UINT_PTR kGatheringTimer = 1;
constexpr UINT kGatheringDelay = 1000;
constexpr DWORD kWaitingTextPause = 300;
// No system error box may stop the gathering: critical errors, GP faults,
// alignment faults and files that cannot be opened.
constexpr UINT kGatheringErrorMode =
    SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOALIGNMENTFAULTEXCEPT |
    SEM_NOOPENFILEERRORBOX;

void ShowCursorShape(LPCSTR shape) { ::SetCursor(::LoadCursorA(nullptr, shape)); }

void MoveItem(HWND dialog, int id, const ControlRect& rect) {
  HWND item = ::GetDlgItem(dialog, id);
  if (item) ::MoveWindow(item, rect.x, rect.y, rect.width, rect.height, TRUE);
}

class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window), dc_(::BeginPaint(window, &paint_)) {}
  ~PaintScope() { ::EndPaint(window_, &paint_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC Dc() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_ = {};
  HDC dc_;
};

}  // namespace

CDiagSnapDlg::CDiagSnapDlg(HINSTANCE instance)
    : instance_(instance),
      icon_(::LoadIconW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME))) {}

void CDiagSnapDlg::DoModal() {
  ::DialogBoxParamA(instance_, MAKEINTRESOURCEA(IDD_DIAGSNAP_DIALOG), nullptr, DialogProc,
                    reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CDiagSnapDlg::DialogProc(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  // C++ exceptions must not unwind through the system's frames: one that gets
  // here ends the program as an unhandled failure does.
  try {
    if (message == WM_INITDIALOG) {
      auto* dialog = reinterpret_cast<CDiagSnapDlg*>(lParam);
      ::SetWindowLongPtrA(window, DWLP_USER, lParam);
      dialog->window_ = window;
    }
    if (message == WM_GETMINMAXINFO) {
      // Also sent while the window is created, before WM_INITDIALOG.
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize.x = kMinimumTrackWidth;
      limits->ptMinTrackSize.y = kMinimumTrackHeight;
      return FALSE;
    }
    auto* dialog = reinterpret_cast<CDiagSnapDlg*>(::GetWindowLongPtrA(window, DWLP_USER));
    if (!dialog) return FALSE;
    return dialog->HandleMessage(message, wParam);
  } catch (...) {
    ShowLogAndEnd();
  }
}

INT_PTR CDiagSnapDlg::HandleMessage(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_TIMER:
      OnTimer(static_cast<UINT_PTR>(wParam));
      return TRUE;
    case WM_SIZE:
      Layout();
      return FALSE;
    case WM_PAINT:
      return OnPaint() ? TRUE : FALSE;
    case WM_QUERYDRAGICON:
      return reinterpret_cast<INT_PTR>(icon_);
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_DESTROY:
      platform::win::SetMainWindowHandle(nullptr);
      return FALSE;
    default:
      return FALSE;
  }
}

BOOL CDiagSnapDlg::OnInitDialog() {
  InstallFailureHandler();
  platform::win::SetMainWindowHandle(window_);
  ::SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  ::SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
  ::SetWindowTextA(window_, WindowTitle().c_str());
  Layout();
  ShowCursorShape(reinterpret_cast<LPCSTR>(IDC_WAIT));

  commandLine_ = ParseCommandLine(platform::GetProcess().CommandLineWords());

  HWND view = ::GetDlgItem(window_, IDC_REPORT_VIEW);
  ::SetWindowTextA(view, kWaitingText);
  ::UpdateWindow(view);
  ::Sleep(kWaitingTextPause);

  ::SetTimer(window_, kGatheringTimer, kGatheringDelay, nullptr);
  return TRUE;
}

void CDiagSnapDlg::OnTimer(UINT_PTR timerId) {
  if (timerId != kGatheringTimer) return;
  // The gathering runs once.
  ::KillTimer(window_, kGatheringTimer);
  ::SetErrorMode(kGatheringErrorMode);

  ShowReport(window_, GatherWholeReport(DefaultCollectors()));
  ShowCursorShape(reinterpret_cast<LPCSTR>(IDC_ARROW));

  if (commandLine_.send)
    SendReportByMail(commandLine_.disableInitialize, commandLine_.disableLogon);
  if (commandLine_.quit) ::PostQuitMessage(0);
}

bool CDiagSnapDlg::OnPaint() {
  if (!::IsIconic(window_)) return false;
  PaintScope paint(window_);
  RECT client = {};
  ::GetClientRect(window_, &client);
  const int x = (client.right - client.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (client.bottom - client.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
  ::DrawIcon(paint.Dc(), x, y, icon_);
  return true;
}

void CDiagSnapDlg::OnCommand(int id, int notification) {
  if (notification != BN_CLICKED) return;
  switch (id) {
    case IDOK:
    case IDCANCEL:
      ::EndDialog(window_, id);
      break;
    case IDC_SEND_MAIL:
      SendReportByMail(false, false);
      break;
    case IDC_SAVE_AS:
      SaveAs(window_);
      break;
    case IDC_COPY_TO_CLIPBOARD:
      CopyToClipboard(window_);
      break;
    default:
      break;
  }
}

void CDiagSnapDlg::SendReportByMail(bool disableInitialize, bool disableLogon) {
  MailRequest request;
  request.reportText = ViewText(window_);
  request.recipient = commandLine_.recipient;
  request.subject = commandLine_.subject;
  request.disableInitialize = disableInitialize;
  request.disableLogon = disableLogon;
  app::SendReportByMail(request, [this] { ShowSaveError(window_); });
}

void CDiagSnapDlg::Layout() {
  RECT client = {};
  if (!::GetClientRect(window_, &client)) return;
  const DialogLayout layout = ComputeDialogLayout(client.right - client.left,
                                                  client.bottom - client.top);
  MoveItem(window_, IDC_SEND_MAIL, layout.sendMail);
  MoveItem(window_, IDC_SAVE_AS, layout.saveAs);
  MoveItem(window_, IDC_COPY_TO_CLIPBOARD, layout.copyToClipboard);
  MoveItem(window_, IDOK, layout.exit);
  MoveItem(window_, IDC_REPORT_VIEW, layout.reportView);
}

}  // namespace app
