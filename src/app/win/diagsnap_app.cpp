#include "app/win/diagsnap_app.h"

#include <commctrl.h>

#include <string>

#include "app/win/diagsnap_dlg.h"
#include "common/program_folder.h"
#include "platform/libraries.h"

namespace app {

using common::OwnProgramFolder;

namespace {

CDiagSnapApp theApp;

// Libraries that the system loads by name on the program's behalf come from
// the program's folder or the system, never from the working directory, which
// anyone may have filled. Naming a DLL directory drops the working directory
// from the search; the program's own folder is searched first anyway, so
// naming it adds nothing else. (An empty name would do on Windows, but not
// under Wine.) Windows XP before SP1 lacks the call: the program starts there
// all the same.
void KeepWorkingDirectoryOutOfLibrarySearch() {
  using SetDllDirectoryFn = BOOL WINAPI(LPCSTR);
  const auto kernel = platform::GetLibraries().LoadFromSystemFolder("kernel32.dll");
  if (!kernel) return;
  const auto setDllDirectory = platform::EntryPoint<SetDllDirectoryFn>(**kernel, "SetDllDirectoryA");
  if (!setDllDirectory) return;
  const std::string folder = OwnProgramFolder();
  (*setDllDirectory)(folder.empty() ? "" : folder.c_str());
}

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

}  // namespace app

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  app::KeepWorkingDirectoryOutOfLibrarySearch();
  app::theApp.InitInstance(instance);
  return 0;
}
