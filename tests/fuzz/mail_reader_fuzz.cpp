// The message reader over any bytes, as one message (a Maildir file) and as
// an mbox: it never crashes or hangs; each message is sound or says what
// is wrong with it; every report it takes begins as a report does and
// triages; the mail's texts are UTF-8 and the terminal's escaping makes
// them safe; a sound message has its key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/mail_intake.h"
#include "fuzz_check.h"
#include "triage/input/utf8.h"
#include "triage/mail/case_number.h"
#include "triage/mail/mail_message.h"
#include "triage/output/text_escape.h"
#include "triage/scan/report_start.h"
#include "triage/scan/triage.h"

namespace {

const triage::CasePattern& DefaultCase() {
  static const triage::CasePattern pattern(config::kDefaultCasePattern);
  return pattern;
}

void CheckRead(const triage::MailRead& read) {
  if (!read.damage.empty()) return;
  const triage::MailMessage& message = read.message;
  Check(!message.messageId.empty(), "a sound message without its key");
  const triage::CodePage utf8 = *triage::CodePage::Find(triage::kUtf8CodePage);
  for (const std::string* text : {&message.messageId, &message.date, &message.sender,
                                  &message.subject}) {
    Check(triage::IsValidUtf8(*text), "a mail text that is not UTF-8");
    Check(triage::IsTerminalSafe(triage::TerminalText(*text, utf8)),
          "a mail text unsafe on a terminal after escaping");
  }
  Check(message.date.empty() || message.date.size() == 19, "a date not as YYYY-MM-DD HH:MM:SS");
  DefaultCase().Find(message.subject);
  Check(!message.htmlBody || message.reports.empty(), "an HTML body beside a report");
  for (const triage::MailReport& report : message.reports) {
    Check(!report.part.empty(), "a report of no part");
    Check(triage::BeginsLikeReport(report.bytes), "a part taken that is no report");
    triage::TriageText(report.bytes, report.part, true);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const bool mbox : {false, true}) triage::ReadMailBytes(bytes, mbox, CheckRead);
  return 0;
}
