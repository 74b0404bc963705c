/* Stands in for the system's debugger engine. It writes every call it
   receives, one per line, to dbgeng-calls.txt beside itself, and answers each
   command executed with an output callback set by "output of <command>",
   two lines with bare line feeds. A dump whose name holds "hang" never
   finishes loading: its wait returns only once the engine is interrupted. */
#define CINTERFACE
#define COBJMACROS
#include <windows.h>
#include <dbgeng.h>

#include <stdio.h>
#include <string.h>

static HMODULE g_module;
static IDebugOutputCallbacks* g_callbacks;
static HANDLE g_interrupt;
static int g_hangs;

static const GUID kIidDebugClient = {
    0x27fe5639, 0x8407, 0x4f47, {0x83, 0x64, 0xee, 0x11, 0x8f, 0xb0, 0x8a, 0xc8}};
static const GUID kIidDebugControl = {
    0x5182e668, 0x105e, 0x416e, {0xad, 0x92, 0x24, 0xef, 0x80, 0x04, 0x24, 0xba}};
static const GUID kIidDebugSymbols = {
    0x8c31e98c, 0x983a, 0x48a5, {0x90, 0x16, 0x6f, 0xe5, 0xd6, 0x67, 0xa9, 0x50}};
static const GUID kIidUnknown = {
    0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

static void Record(const char* what, const char* detail) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(g_module, path, MAX_PATH);
  char* slash;
  FILE* file;
  if (length == 0 || length >= MAX_PATH) return;
  slash = strrchr(path, '\\');
  if (!slash || (size_t)(slash - path) + 20 >= MAX_PATH) return;
  strcpy(slash + 1, "dbgeng-calls.txt");
  file = fopen(path, "ab");
  if (!file) return;
  fprintf(file, "%s%s%s\n", what, detail ? " " : "", detail ? detail : "");
  fclose(file);
}

static IDebugClient g_client;
static IDebugControl g_control;
static IDebugSymbols g_symbols;

static HRESULT Hand(REFIID id, void** object) {
  if (IsEqualGUID(id, &kIidDebugClient) || IsEqualGUID(id, &kIidUnknown)) {
    *object = &g_client;
  } else if (IsEqualGUID(id, &kIidDebugControl)) {
    *object = &g_control;
  } else if (IsEqualGUID(id, &kIidDebugSymbols)) {
    *object = &g_symbols;
  } else {
    *object = NULL;
    return E_NOINTERFACE;
  }
  return S_OK;
}

/* The three objects live for the whole process: no counting. */
static HRESULT STDMETHODCALLTYPE ClientQuery(IDebugClient* self, REFIID id, void** object) {
  (void)self;
  return Hand(id, object);
}
static ULONG STDMETHODCALLTYPE ClientAddRef(IDebugClient* self) { (void)self; return 1; }
static ULONG STDMETHODCALLTYPE ClientRelease(IDebugClient* self) {
  (void)self;
  Record("Release", "client");
  return 0;
}
static HRESULT STDMETHODCALLTYPE OpenDump(IDebugClient* self, PCSTR path) {
  (void)self;
  Record("OpenDumpFile", path);
  g_hangs = strstr(path, "hang") != NULL;
  return GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES ? E_FAIL : S_OK;
}
static HRESULT STDMETHODCALLTYPE EndSession(IDebugClient* self, ULONG flags) {
  char detail[16];
  (void)self;
  sprintf(detail, "%lu", (unsigned long)flags);
  Record("EndSession", detail);
  return S_OK;
}
static HRESULT STDMETHODCALLTYPE SetCallbacks(IDebugClient* self, PDEBUG_OUTPUT_CALLBACKS callbacks) {
  (void)self;
  Record("SetOutputCallbacks", callbacks ? "set" : "none");
  g_callbacks = callbacks;
  return S_OK;
}

static HRESULT STDMETHODCALLTYPE ControlQuery(IDebugControl* self, REFIID id, void** object) {
  (void)self;
  return Hand(id, object);
}
static ULONG STDMETHODCALLTYPE ControlAddRef(IDebugControl* self) { (void)self; return 1; }
static ULONG STDMETHODCALLTYPE ControlRelease(IDebugControl* self) {
  (void)self;
  Record("Release", "control");
  return 0;
}
static HRESULT STDMETHODCALLTYPE Execute(IDebugControl* self, ULONG outputControl, PCSTR command,
                                         ULONG flags) {
  char text[600];
  (void)self;
  (void)flags;
  if (outputControl != DEBUG_OUTCTL_THIS_CLIENT) Record("Execute to another client", command);
  Record("Execute", command);
  if (g_callbacks) {
    _snprintf(text, sizeof text - 1, "output of %s\nsecond line\n", command);
    text[sizeof text - 1] = 0;
    g_callbacks->lpVtbl->Output(g_callbacks, DEBUG_OUTPUT_NORMAL, text);
  }
  return S_OK;
}
static HRESULT STDMETHODCALLTYPE WaitForEvent(IDebugControl* self, ULONG flags, ULONG timeout) {
  char detail[32];
  (void)self;
  sprintf(detail, "%lu %lu", (unsigned long)flags, (unsigned long)timeout);
  Record("WaitForEvent", detail);
  if (!g_hangs) return S_OK;
  WaitForSingleObject(g_interrupt, INFINITE);
  Record("WaitForEvent interrupted", NULL);
  return E_PENDING;
}
static HRESULT STDMETHODCALLTYPE SetInterrupt(IDebugControl* self, ULONG flags) {
  (void)self;
  (void)flags;
  Record("SetInterrupt", NULL);
  SetEvent(g_interrupt);
  return S_OK;
}

static HRESULT STDMETHODCALLTYPE SymbolsQuery(IDebugSymbols* self, REFIID id, void** object) {
  (void)self;
  return Hand(id, object);
}
static ULONG STDMETHODCALLTYPE SymbolsAddRef(IDebugSymbols* self) { (void)self; return 1; }
static ULONG STDMETHODCALLTYPE SymbolsRelease(IDebugSymbols* self) {
  (void)self;
  Record("Release", "symbols");
  return 0;
}

/* Only the slots the program calls are filled. */
static IDebugClientVtbl g_clientVtbl;
static IDebugControlVtbl g_controlVtbl;
static IDebugSymbolsVtbl g_symbolsVtbl;

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  (void)reserved;
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  g_module = module;
  g_interrupt = CreateEventA(NULL, FALSE, FALSE, NULL);
  g_clientVtbl.QueryInterface = ClientQuery;
  g_clientVtbl.AddRef = ClientAddRef;
  g_clientVtbl.Release = ClientRelease;
  g_clientVtbl.OpenDumpFile = OpenDump;
  g_clientVtbl.EndSession = EndSession;
  g_clientVtbl.SetOutputCallbacks = SetCallbacks;
  g_controlVtbl.QueryInterface = ControlQuery;
  g_controlVtbl.AddRef = ControlAddRef;
  g_controlVtbl.Release = ControlRelease;
  g_controlVtbl.Execute = Execute;
  g_controlVtbl.WaitForEvent = WaitForEvent;
  g_controlVtbl.SetInterrupt = SetInterrupt;
  g_symbolsVtbl.QueryInterface = SymbolsQuery;
  g_symbolsVtbl.AddRef = SymbolsAddRef;
  g_symbolsVtbl.Release = SymbolsRelease;
  g_client.lpVtbl = &g_clientVtbl;
  g_control.lpVtbl = &g_controlVtbl;
  g_symbols.lpVtbl = &g_symbolsVtbl;
  return TRUE;
}

__declspec(dllexport) HRESULT WINAPI DebugCreate(REFIID id, void** object) {
  Record("DebugCreate", NULL);
  g_hangs = 0;
  return Hand(id, object);
}
