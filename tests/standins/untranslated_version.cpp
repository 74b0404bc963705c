// A library whose version resource has no translation table: nothing to run,
// only the resource to read.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
