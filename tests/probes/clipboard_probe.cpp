// Copy to Clipboard on a window that stands in for the dialog: its report
// view (item 1000) holds a text, the clipboard a text of the user's. Ends
// with 0 when the clipboard then holds the view's text in a block of movable
// memory, as SetClipboardData requires; 1 otherwise.
#include <windows.h>

#include <cstring>

#include "app/win/view_text_output.h"

namespace {

constexpr char kViewText[] = "\r\nSYSTEM INFORMATION 2.2\r\nfrom the view\r\n";

bool PutUsersText(HWND owner) {
  if (!::OpenClipboard(owner)) return false;
  ::EmptyClipboard();
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, 5);
  if (block) {
    std::memcpy(::GlobalLock(block), "mine", 5);
    ::GlobalUnlock(block);
    if (!::SetClipboardData(CF_TEXT, block)) ::GlobalFree(block);
  }
  ::CloseClipboard();
  return block != nullptr;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  HWND dialog = ::CreateWindowExA(0, "STATIC", "dialog", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                  nullptr, nullptr, instance, nullptr);
  HWND view = ::CreateWindowExA(0, "EDIT", kViewText, WS_CHILD | ES_MULTILINE, 0, 0, 300, 200,
                                dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(1000)),
                                instance, nullptr);
  if (!dialog || !view || !PutUsersText(dialog)) return 2;

  app::CopyToClipboard(dialog);

  if (!::OpenClipboard(dialog)) return 2;
  int result = 1;
  HANDLE data = ::GetClipboardData(CF_TEXT);
  const void* bytes = data ? ::GlobalLock(data) : nullptr;
  // A fixed block is its own address; a movable one is a handle to it.
  if (bytes && bytes != data && std::strcmp(static_cast<const char*>(bytes), kViewText) == 0)
    result = 0;
  if (bytes) ::GlobalUnlock(data);
  ::CloseClipboard();
  ::DestroyWindow(dialog);
  return result;
}
