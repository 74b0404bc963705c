#include "app/mail_delivery.h"

#include <string>

#include "app/mailer_delivery.h"
#include "app/mapi_delivery.h"
#include "platform/files.h"

namespace app {

void SendReportByMail(const MailRequest& request, const ShowSaveErrorFn& showSaveError) {
  const std::string mailer = MailerPath();
  // Once the mailer is found, MAPI is never tried, whatever the mailer does.
  if (platform::GetFiles().Exists(mailer))
    SendThroughMailer(request, mailer, showSaveError);
  else
    SendThroughMapi(request, showSaveError);
}

}  // namespace app
