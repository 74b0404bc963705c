#include <windows.h>

#include <mapi.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/simple_mapi.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

// Extended MAPI entry points that mapi.h does not declare.
using MapiInitializeFn = HRESULT(WINAPI*)(LPVOID);
using MapiUninitializeFn = void(WINAPI*)();

template <typename Fn>
Fn EntryPoint(HMODULE library, const char* name) {
  // Through void (*)() so that no compiler warns about the cast.
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(::GetProcAddress(library, name)));
}

// The library's file in the system folder. Loading it by bare name would
// search the program's folder and the working directory first, where anyone
// could have left a file of that name.
std::string SystemLibraryPath(const char* fileName) {
  char folder[MAX_PATH] = {};
  const UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::string();
  return std::string(folder, length) + "\\" + fileName;
}

class WinMapiLibrary : public MapiLibrary {
 public:
  explicit WinMapiLibrary(win::ScopedLibrary library) : library_(std::move(library)) {}

  bool Resolve() {
    const HMODULE module = library_.Get();
    initialize_ = EntryPoint<MapiInitializeFn>(module, "MAPIInitialize");
    uninitialize_ = EntryPoint<MapiUninitializeFn>(module, "MAPIUninitialize");
    sendMail_ = EntryPoint<LPMAPISENDMAIL>(module, "MAPISendMail");
    sendDocuments_ = EntryPoint<LPMAPISENDDOCUMENTS>(module, "MAPISendDocuments");
    logon_ = EntryPoint<LPMAPILOGON>(module, "MAPILogon");
    logoff_ = EntryPoint<LPMAPILOGOFF>(module, "MAPILogoff");
    return initialize_ && uninitialize_ && sendMail_ && sendDocuments_ && logon_ && logoff_;
  }

  void Initialize() override { initialize_(nullptr); }

  void Uninitialize() override { uninitialize_(); }

  MapiLogonResult Logon(const std::string& profile, unsigned long flags) override {
    std::string profileName = profile;
    LHANDLE session = 0;
    MapiLogonResult result;
    result.code = logon_(0, profileName.data(), nullptr, flags, 0, &session);
    result.session = session;
    return result;
  }

  unsigned long SendMail(MapiSession session, const MapiMail& mail,
                         unsigned long flags) override {
    // The library takes writable strings; it gets copies.
    std::string subject = mail.subject;
    std::string noteText = mail.noteText;
    std::string address = mail.recipientAddress;
    MapiRecipDesc recipient = {};
    recipient.ulRecipClass = mail.recipientClass;
    recipient.lpszAddress = address.data();
    MapiMessage message = {};
    message.lpszSubject = subject.data();
    message.lpszNoteText = noteText.data();
    message.nRecipCount = 1;
    message.lpRecips = &recipient;
    return sendMail_(static_cast<LHANDLE>(session), 0, &message, flags, 0);
  }

  unsigned long SendDocuments(const std::string& delimiter, const std::string& filePaths,
                              const std::string& fileNames) override {
    std::string delimiters = delimiter;
    std::string paths = filePaths;
    std::string names = fileNames;
    return sendDocuments_(0, delimiters.data(), paths.data(), names.data(), 0);
  }

  unsigned long Logoff(MapiSession session) override {
    return logoff_(static_cast<LHANDLE>(session), 0, 0, 0);
  }

 private:
  win::ScopedLibrary library_;
  MapiInitializeFn initialize_ = nullptr;
  MapiUninitializeFn uninitialize_ = nullptr;
  LPMAPISENDMAIL sendMail_ = nullptr;
  LPMAPISENDDOCUMENTS sendDocuments_ = nullptr;
  LPMAPILOGON logon_ = nullptr;
  LPMAPILOGOFF logoff_ = nullptr;
};

class WinSimpleMapi : public SimpleMapi {
 public:
  std::unique_ptr<MapiLibrary> Load() override {
    const std::string path = SystemLibraryPath("MAPI32.DLL");
    if (path.empty()) return nullptr;
    // The library's own dependencies are then looked for beside it first.
    win::ScopedLibrary library(
        ::LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!library.IsValid()) return nullptr;
    auto loaded = std::make_unique<WinMapiLibrary>(std::move(library));
    if (!loaded->Resolve()) return nullptr;
    return loaded;
  }
};

}  // namespace

SimpleMapi& GetSimpleMapi() {
  static WinSimpleMapi mapi;
  return mapi;
}

}  // namespace platform
