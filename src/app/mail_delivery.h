// The report to support by e-mail: through the maker's mailer when it lies
// beside the program, otherwise through Simple MAPI.
#pragma once

#include "app/mail_request.h"

namespace app {

// Shows no message of its own; `saveViewText` may show its save-error box.
void SendReportByMail(const MailRequest& request, const SaveViewTextFn& saveViewText);

}  // namespace app
