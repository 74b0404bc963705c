// The least windowed program: an edit control with one short line, shown,
// repainted for a moment and closed. Its peak memory under Wine is what any
// windowed program costs before it does anything of its own.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  HWND view = ::CreateWindowExA(0, "EDIT", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE | ES_MULTILINE |
                                                   WS_VSCROLL | WS_HSCROLL,
                                CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, nullptr, nullptr,
                                instance, nullptr);
  if (!view) return 1;
  ::SetWindowTextA(view, "ready\r\n");
  ::UpdateWindow(view);
  const DWORD start = ::GetTickCount();
  MSG message;
  while (::GetTickCount() - start < 1000) {
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
    ::Sleep(20);
  }
  ::DestroyWindow(view);
  return 0;
}
