#include "app/win/diagsnap_app.h"

#include <commctrl.h>

#include "app/win/diagsnap_dlg.h"

namespace {
CDiagSnapApp theApp;
}  // namespace

bool CDiagSnapApp::InitInstance(HINSTANCE instance) {
  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_WIN95_CLASSES;
  ::InitCommonControlsEx(&controls);

  CDiagSnapDlg dialog(instance);
  dialog.DoModal();
  return false;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  theApp.InitInstance(instance);
  return 0;
}
