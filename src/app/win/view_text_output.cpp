#include "app/win/view_text_output.h"

#include <commdlg.h>

#include <cstring>
#include <vector>

#include "app/clipboard_text.h"
#include "app/report_file.h"
#include "app/save_as_options.h"
#include "common/progress.h"
#include "platform/win/scoped_handle.h"

namespace app {

using common::kReportViewId;

namespace {

// Room for any path the ANSI file dialog can return.
constexpr DWORD kFileNameBuffer = 4096;

class OpenClipboardSession {
 public:
  explicit OpenClipboardSession(HWND owner) : open_(::OpenClipboard(owner) != FALSE) {}
  ~OpenClipboardSession() {
    if (open_) ::CloseClipboard();
  }
  OpenClipboardSession(const OpenClipboardSession&) = delete;
  OpenClipboardSession& operator=(const OpenClipboardSession&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_;
};

}  // namespace

std::string ViewText(HWND dialog) {
  HWND view = ::GetDlgItem(dialog, kReportViewId);
  if (!view) return std::string();
  const int length = ::GetWindowTextLengthA(view);
  if (length <= 0) return std::string();
  // Read straight into the text: a large report is not held twice here.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = ::GetWindowTextA(view, &text[0], length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

void SaveViewText(HWND dialog, const std::string& path) {
  bool saved = false;
  try {
    saved = SaveReportFile(ViewText(dialog), path);
  } catch (...) {
    saved = false;
  }
  if (!saved) ShowSaveError(dialog);
}

void ShowSaveError(HWND dialog) { ::MessageBoxA(dialog, kSaveErrorText, kSaveErrorTitle, MB_OK); }

void SaveAs(HWND dialog) {
  const std::string filter = FileDialogFilter(kSaveFilter);
  std::vector<char> fileName(kFileNameBuffer, '\0');
  std::strncpy(fileName.data(), kSaveProposedName, fileName.size() - 1);

  OPENFILENAMEA dialogOptions = {};
  dialogOptions.lStructSize = sizeof dialogOptions;
  dialogOptions.hwndOwner = dialog;
  dialogOptions.lpstrFilter = filter.c_str();
  dialogOptions.nFilterIndex = 1;
  dialogOptions.lpstrFile = fileName.data();
  dialogOptions.nMaxFile = kFileNameBuffer;
  dialogOptions.lpstrDefExt = kSaveDefaultExtension;
  // Explorer style with no hook or template: the new dialog on Vista and
  // later. No overwrite prompt. The working directory stays where the program
  // was started: saving elsewhere must not move it.
  dialogOptions.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
  if (!::GetSaveFileNameA(&dialogOptions)) return;
  SaveViewText(dialog, fileName.data());
}

void CopyToClipboard(HWND dialog) {
  const std::string block = ClipboardBlock(ViewText(dialog));
  // The block is made and filled before the clipboard is emptied, so a block
  // that cannot be had leaves the user's clipboard as it was. The clipboard
  // takes only movable memory.
  platform::win::ScopedGlobalMemory memory(::GlobalAlloc(GMEM_MOVEABLE, block.size()));
  if (!memory.IsValid()) return;
  void* bytes = ::GlobalLock(memory.Get());
  if (!bytes) return;
  std::memcpy(bytes, block.data(), block.size());
  ::GlobalUnlock(memory.Get());

  OpenClipboardSession clipboard(dialog);
  if (!clipboard.IsOpen()) return;
  ::EmptyClipboard();
  // The clipboard owns the block once it has taken it; a refused block is
  // still ours to free.
  const HGLOBAL handedOver = memory.Take();
  if (!::SetClipboardData(CF_TEXT, handedOver)) ::GlobalFree(handedOver);
}

}  // namespace app
