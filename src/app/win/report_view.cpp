#include "app/win/report_view.h"

#include <utility>

#include "common/progress.h"
#include "platform/win/wide_text.h"

namespace app {

void ShowReport(HWND dialog, std::string report) {
  // The same conversion the view makes of narrow text (the ANSI code page),
  // done here so that the narrow text need not live beside both UTF-16 ones.
  const std::wstring wide = platform::win::WideFromAnsi(report);
  if (wide.empty() && !report.empty()) {
    ::SetDlgItemTextA(dialog, common::kReportViewId, report.c_str());
    return;
  }
  std::string().swap(report);
  ::SetDlgItemTextW(dialog, common::kReportViewId, wide.c_str());
}

}  // namespace app
