// Reports taken from a mailbox (--from-mail): a Maildir (its cur/ and new/)
// or an mbox file. Each report a message carries is triaged, stored or
// summed up as a report file would be; a store also keeps the message it
// arrived by, and a message it has read before is not read again. Builds
// without GMime say the option is not in them.
#pragma once

#include <ostream>
#include <string>

#include "triage/input/code_page.h"

namespace triage {

struct MailIntake {
  std::string mailbox;
  std::string store;  // empty: not stored
  bool migrate = false;
  bool summary = false;
  bool json = false;
  bool withSections = true;
  bool colour = false;
  std::string casePattern;  // empty: config::kDefaultCasePattern
};

// Returns the exit code: 2 when a message is damaged or a report could not
// be triaged or stored, else as the triage or the summary gives it.
int TakeReportsFromMail(const MailIntake& intake, const CodePage& codePage, std::ostream& out,
                        std::ostream& err);

}  // namespace triage
