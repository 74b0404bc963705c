#include "app/mapi_delivery.h"

#include <memory>
#include <optional>
#include <string>

#include "app/mail_attachment.h"
#include "platform/simple_mapi.h"

namespace app {

namespace {

namespace mapi = platform::mapi;

// Log on with the user's help if needed and show the compose window.
constexpr unsigned long kInteractive = mapi::kLogonUi | mapi::kDialog;

std::string FitField(const std::string& text) {
  return std::string(text.c_str()).substr(0, kMapiFieldLimit);
}

void SendAsDocument(platform::MapiLibrary& library, const std::string& reportText,
                    const ShowSaveErrorFn& showSaveError) {
  const std::optional<Attachment> attachment = WriteMapiAttachment(reportText);
  if (!attachment) return;
  if (!attachment->written) showSaveError();
  library.SendDocuments(";", attachment->path, "");
}

}  // namespace

void SendThroughMapi(const MailRequest& request, const ShowSaveErrorFn& showSaveError) {
  const platform::Result<std::unique_ptr<platform::MapiLibrary>> loaded =
      platform::GetSimpleMapi().Load();
  if (!loaded) return;
  platform::MapiLibrary& library = **loaded;
  // A library that fails to initialise may still send: the call decides.
  if (!request.disableInitialize) (void)library.Initialize();

  platform::MapiMail mail;
  mail.subject = FitField(request.subject);
  mail.noteText = request.reportText.c_str();
  mail.recipientClass = mapi::kRecipientTo;
  mail.recipientAddress = FitField(request.recipient);

  platform::MapiSession session = 0;
  if (!request.disableLogon) session = library.Logon("", kInteractive).session;
  // The mail goes without the session: the library logs on by itself.
  const platform::MapiResult result = library.SendMail(0, mail, kInteractive);
  if (result != mapi::kSuccess && result != mapi::kUserAbort)
    SendAsDocument(library, request.reportText, showSaveError);

  if (!request.disableLogon && session != 0) library.Logoff(session);
  if (!request.disableInitialize) library.Uninitialize();
}

}  // namespace app
