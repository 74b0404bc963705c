// Simple MAPI: the system's mail library, loaded for one delivery.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/hresult.h"
#include "platform/result.h"
#include "platform/win32_errors.h"

namespace platform {

// What a Simple MAPI call returns (ULONG), a numbering of its own: never a
// Win32 code or an HRESULT, and the compiler holds them apart. The user
// cancelling is no success and no failure either, so a call gives the value
// itself rather than a Result.
enum class MapiResult : unsigned long {};

// The library's published values.
namespace mapi {
constexpr MapiResult kSuccess{0};            // SUCCESS_SUCCESS
constexpr MapiResult kUserAbort{1};          // MAPI_USER_ABORT
constexpr MapiResult kFailure{2};            // MAPI_E_FAILURE
constexpr unsigned long kLogonUi = 0x1;      // MAPI_LOGON_UI
constexpr unsigned long kDialog = 0x8;       // MAPI_DIALOG
constexpr unsigned long kRecipientTo = 1;    // MAPI_TO
}  // namespace mapi

using MapiSession = std::uintptr_t;

// A message with one recipient whose name is null; every field not named
// here is zero, so there is no originator and no attached file.
struct MapiMail {
  std::string subject;
  std::string noteText;
  unsigned long recipientClass = 0;
  std::string recipientAddress;
};

struct MapiLogonResult {
  MapiResult code = mapi::kSuccess;
  // What the library left in the session variable, which starts at 0.
  MapiSession session = 0;
};

// The six entry points of the loaded library. No parent window is ever
// passed and every reserved argument is 0. Destroying it unloads the library.
class MapiLibrary {
 public:
  virtual ~MapiLibrary() = default;
  // MAPIInitialize with no initialisation record: its HRESULT.
  virtual ComStatus Initialize() = 0;
  // MAPIUninitialize, which returns nothing.
  virtual void Uninitialize() = 0;
  // MAPILogon with no password.
  virtual MapiLogonResult Logon(const std::string& profile, unsigned long flags) = 0;
  virtual MapiResult SendMail(MapiSession session, const MapiMail& mail,
                              unsigned long flags) = 0;
  virtual MapiResult SendDocuments(const std::string& delimiter, const std::string& filePaths,
                                   const std::string& fileNames) = 0;
  // MAPILogoff with flags 0.
  virtual MapiResult Logoff(MapiSession session) = 0;
};

class SimpleMapi {
 public:
  virtual ~SimpleMapi() = default;
  // "MAPI32.DLL" with MAPIInitialize, MAPIUninitialize, MAPISendMail,
  // MAPISendDocuments, MAPILogon and MAPILogoff; fails when the library
  // cannot be loaded, or with kErrorProcNotFound when it lacks one of them
  // (it is then unloaded at once).
  virtual Result<std::unique_ptr<MapiLibrary>> Load() = 0;
};

SimpleMapi& GetSimpleMapi();

}  // namespace platform
