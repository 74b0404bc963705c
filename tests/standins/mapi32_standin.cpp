// Stands in for the system's MAPI32.DLL. Each call is a line of calls.txt in
// the folder named by MAPI_STANDIN_DIR (default C:\mapi-standin), with every
// argument it was given; the note text of a mail goes whole into note.bin.
// MAPI_STANDIN_SENDMAIL and MAPI_STANDIN_LOGON choose the results (default 0,
// success); a successful logon hands out session 0x5E55.
#include <windows.h>

#include <mapi.h>

#include <cstdlib>
#include <string>

namespace {

std::string Environment(const char* name, const char* fallback) {
  char value[MAX_PATH] = {};
  const DWORD length = ::GetEnvironmentVariableA(name, value, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return fallback;
  return std::string(value, length);
}

std::string RecordFolder() { return Environment("MAPI_STANDIN_DIR", "C:\\mapi-standin"); }

ULONG ChosenResult(const char* name) {
  return std::strtoul(Environment(name, "0").c_str(), nullptr, 10);
}

void Write(const char* fileName, const std::string& bytes, DWORD disposition, DWORD access) {
  const std::string folder = RecordFolder();
  ::CreateDirectoryA(folder.c_str(), nullptr);
  const std::string path = folder + "\\" + fileName;
  HANDLE file = ::CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(file);
}

void Record(const std::string& line) {
  Write("calls.txt", line + "\r\n", OPEN_ALWAYS, FILE_APPEND_DATA);
}

std::string Number(ULONG_PTR value) { return std::to_string(value); }

std::string Text(const char* text) {
  return text ? "'" + std::string(text) + "'" : std::string("null");
}

std::string OwnPath(HINSTANCE module) {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(module, path, MAX_PATH);
  return std::string(path, length);
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) Record("load " + OwnPath(module));
  // A null reserved pointer means FreeLibrary, not the end of the process.
  if (reason == DLL_PROCESS_DETACH) Record(reserved ? "process exit" : "unload");
  return TRUE;
}

__declspec(dllexport) HRESULT WINAPI MAPIInitialize(LPVOID init) {
  Record("MAPIInitialize init=" + std::string(init ? "set" : "null"));
  return S_OK;
}

__declspec(dllexport) void WINAPI MAPIUninitialize() { Record("MAPIUninitialize"); }

__declspec(dllexport) ULONG WINAPI MAPILogon(ULONG_PTR window, LPSTR profile, LPSTR password,
                                             FLAGS flags, ULONG reserved, LPLHANDLE session) {
  const ULONG result = ChosenResult("MAPI_STANDIN_LOGON");
  Record("MAPILogon window=" + Number(window) + " profile=" + Text(profile) + " password=" +
         Text(password) + " flags=" + Number(flags) + " reserved=" + Number(reserved) +
         " result=" + Number(result));
  if (session && result == SUCCESS_SUCCESS) *session = 0x5E55;
  return result;
}

__declspec(dllexport) ULONG WINAPI MAPILogoff(LHANDLE session, ULONG_PTR window, FLAGS flags,
                                              ULONG reserved) {
  Record("MAPILogoff session=" + Number(session) + " window=" + Number(window) +
         " flags=" + Number(flags) + " reserved=" + Number(reserved));
  return SUCCESS_SUCCESS;
}

__declspec(dllexport) ULONG WINAPI MAPISendMail(LHANDLE session, ULONG_PTR window,
                                                lpMapiMessage message, FLAGS flags,
                                                ULONG reserved) {
  const ULONG result = ChosenResult("MAPI_STANDIN_SENDMAIL");
  std::string line = "MAPISendMail session=" + Number(session) + " window=" + Number(window) +
                     " flags=" + Number(flags) + " reserved=" + Number(reserved);
  if (message) {
    line += " subject=" + Text(message->lpszSubject) +
            " type=" + Text(message->lpszMessageType) +
            " originator=" + std::string(message->lpOriginator ? "set" : "null") +
            " messageFlags=" + Number(message->flFlags) +
            " recipients=" + Number(message->nRecipCount) + " files=" + Number(message->nFileCount);
    for (ULONG i = 0; message->lpRecips && i < message->nRecipCount; ++i) {
      const MapiRecipDesc& recipient = message->lpRecips[i];
      line += " class=" + Number(recipient.ulRecipClass) + " name=" + Text(recipient.lpszName) +
              " address=" + Text(recipient.lpszAddress);
    }
    if (message->lpszNoteText)
      Write("note.bin", message->lpszNoteText, CREATE_ALWAYS, GENERIC_WRITE);
  }
  Record(line + " result=" + Number(result));
  return result;
}

__declspec(dllexport) ULONG WINAPI MAPISendDocuments(ULONG_PTR window, LPSTR delimiters,
                                                     LPSTR paths, LPSTR names, ULONG reserved) {
  Record("MAPISendDocuments window=" + Number(window) + " delimiters=" + Text(delimiters) +
         " paths=" + Text(paths) + " names=" + Text(names) + " reserved=" + Number(reserved));
  return SUCCESS_SUCCESS;
}

}  // extern "C"
