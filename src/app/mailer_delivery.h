// Delivery through the maker's mail-sending program beside this program.
#pragma once

#include <string>

#include "app/mail_request.h"

namespace app {

// "RelayMail.exe" in the folder of the running program's file; empty when
// that file's path has no folder.
std::string MailerPath();

// The mailer's command line: items introduced by "^#^" and closed by one,
// taken as they are, with nothing quoted or escaped.
std::string MailerArguments(const MailRequest& request, const std::string& attachmentPath);

// Saves the report as a temporary file and starts the mailer with it,
// without waiting. Nothing happens when no temporary file name can be made.
void SendThroughMailer(const MailRequest& request, const std::string& mailerPath,
                       const ShowSaveErrorFn& showSaveError);

}  // namespace app
