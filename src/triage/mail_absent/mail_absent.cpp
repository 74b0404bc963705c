// The Windows build has no GMime to link (Debian has none for MinGW): the
// mail intake is refused with a message, never half done.
#include <ostream>

#include "triage/mail/mail_intake.h"
#include "triage/output/exit_codes.h"

namespace triage {

int TakeReportsFromMail(const MailIntake&, const CodePage&, std::ostream&, std::ostream& err) {
  err << "diagsnap-triage: --from-mail is not in this build (no GMime); run it with the Linux "
         "build of diagsnap-triage\n";
  return kExitBadInput;
}

}  // namespace triage
