// The report to support by e-mail: through the maker's mailer when it lies
// beside the program, otherwise through Simple MAPI.
#pragma once

#include "app/mail_request.h"

namespace app {

// Shows no message of its own but the save-error box, through
// `showSaveError`, when the attachment cannot be written anywhere.
void SendReportByMail(const MailRequest& request, const ShowSaveErrorFn& showSaveError);

}  // namespace app
