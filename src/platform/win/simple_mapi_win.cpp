#include <windows.h>

#include <mapi.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/libraries.h"
#include "platform/simple_mapi.h"

namespace platform {
namespace {

// Extended MAPI entry points that mapi.h does not declare.
typedef HRESULT(WINAPI MapiInitializeFn)(LPVOID);
typedef void(WINAPI MapiUninitializeFn)();

// The entry point `name`, or null when the library lacks it.
template <typename Function>
Function* Entry(const Library& library, const char* name) {
  Result<Function*> entry = EntryPoint<Function>(library, name);
  return entry ? *entry : nullptr;
}

class WinMapiLibrary : public MapiLibrary {
 public:
  explicit WinMapiLibrary(std::unique_ptr<Library> library) : library_(std::move(library)) {}

  Status Resolve() {
    initialize_ = Entry<MapiInitializeFn>(*library_, "MAPIInitialize");
    uninitialize_ = Entry<MapiUninitializeFn>(*library_, "MAPIUninitialize");
    sendMail_ = Entry<MAPISENDMAIL>(*library_, "MAPISendMail");
    sendDocuments_ = Entry<MAPISENDDOCUMENTS>(*library_, "MAPISendDocuments");
    logon_ = Entry<MAPILOGON>(*library_, "MAPILogon");
    logoff_ = Entry<MAPILOGOFF>(*library_, "MAPILogoff");
    if (initialize_ && uninitialize_ && sendMail_ && sendDocuments_ && logon_ && logoff_) {
      return Status::Ok();
    }
    return Status::Fail(kErrorProcNotFound);
  }

  ComStatus Initialize() override {
    const HRESULT result = initialize_(nullptr);
    if (SUCCEEDED(result)) return ComStatus::Ok();
    return ComStatus::Fail(HResult{static_cast<uint32_t>(result)});
  }

  void Uninitialize() override { uninitialize_(); }

  MapiLogonResult Logon(const std::string& profile, unsigned long flags) override {
    std::string profileName = profile;
    LHANDLE session = 0;
    MapiLogonResult result;
    result.code = MapiResult{logon_(0, profileName.data(), nullptr, flags, 0, &session)};
    result.session = session;
    return result;
  }

  MapiResult SendMail(MapiSession session, const MapiMail& mail, unsigned long flags) override {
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
    return MapiResult{sendMail_(static_cast<LHANDLE>(session), 0, &message, flags, 0)};
  }

  MapiResult SendDocuments(const std::string& delimiter, const std::string& filePaths,
                           const std::string& fileNames) override {
    std::string delimiters = delimiter;
    std::string paths = filePaths;
    std::string names = fileNames;
    return MapiResult{sendDocuments_(0, delimiters.data(), paths.data(), names.data(), 0)};
  }

  MapiResult Logoff(MapiSession session) override {
    return MapiResult{logoff_(static_cast<LHANDLE>(session), 0, 0, 0)};
  }

 private:
  std::unique_ptr<Library> library_;
  MapiInitializeFn* initialize_ = nullptr;
  MapiUninitializeFn* uninitialize_ = nullptr;
  MAPISENDMAIL* sendMail_ = nullptr;
  MAPISENDDOCUMENTS* sendDocuments_ = nullptr;
  MAPILOGON* logon_ = nullptr;
  MAPILOGOFF* logoff_ = nullptr;
};

class WinSimpleMapi : public SimpleMapi {
 public:
  Result<std::unique_ptr<MapiLibrary>> Load() override {
    using Loaded = Result<std::unique_ptr<MapiLibrary>>;
    // From the system folder by full path: by bare name the program's folder
    // and the working directory would be searched first, where anyone could
    // have left a file of that name.
    Result<std::unique_ptr<Library>> library = GetLibraries().LoadFromSystemFolder("MAPI32.DLL");
    if (!library) return Loaded::Fail(library.error());
    auto loaded = std::make_unique<WinMapiLibrary>(std::move(library).value());
    const Status resolved = loaded->Resolve();
    if (!resolved) return Loaded::Fail(resolved.error());
    return Loaded::Ok(std::move(loaded));
  }
};

}  // namespace

SimpleMapi& GetSimpleMapi() {
  static WinSimpleMapi mapi;
  return mapi;
}

}  // namespace platform
