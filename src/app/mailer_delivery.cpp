#include "app/mailer_delivery.h"

#include <optional>

#include "app/mail_attachment.h"
#include "common/program_folder.h"
#include "config/support.h"
#include "platform/launcher.h"

namespace app {

using common::OwnProgramFolder;

namespace {
constexpr const char kDelimiter[] = "^#^";
}  // namespace

std::string MailerPath() {
  // The program's own file, not the first word of its command line: whoever
  // starts the program chooses that word, and a relative one would find a
  // mailer in the working directory.
  const std::string folder = OwnProgramFolder();
  // Without a folder there is nothing to look beside: an empty path finds no
  // mailer.
  if (folder.empty()) return std::string();
  return folder + config::kMailerName + "." + config::kMailerExtension;
}

std::string MailerArguments(const MailRequest& request, const std::string& attachmentPath) {
  std::string arguments;
  if (request.disableInitialize) arguments += std::string(kDelimiter) + "-disable_initialize";
  if (request.disableLogon) arguments += std::string(kDelimiter) + "-disable_logon";
  arguments += std::string(kDelimiter) + "-to" + kDelimiter + request.recipient;
  arguments += std::string(kDelimiter) + "-subject" + kDelimiter + request.subject;
  arguments += std::string(kDelimiter) + "-attach" + kDelimiter + attachmentPath;
  arguments += kDelimiter;
  return arguments;
}

void SendThroughMailer(const MailRequest& request, const std::string& mailerPath,
                       const ShowSaveErrorFn& showSaveError) {
  const std::optional<Attachment> attachment = WriteMailerAttachment(request.reportText);
  if (!attachment) return;
  // After the error box the mailer still gets the path.
  if (!attachment->written) showSaveError();
  platform::GetLauncher().Start(mailerPath, MailerArguments(request, attachment->path));
}

}  // namespace app
