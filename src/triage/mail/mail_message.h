// A mail read for the reports it carries: the program mails a report as an
// attachment (through the maker's mailer) or as the message's body (Simple
// MAPI). Mail is outside input: its texts are kept as UTF-8 and shown only
// escaped.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace triage {

struct MailReport {
  // "body" for a text body part, else the attachment's file name (or
  // "attachment" without one).
  std::string part;
  // An attachment's decoded bytes, read by the triage's own code pages; a
  // body part's text converted from its charset, as UTF-8 with a
  // byte-order mark (as it is when no charset is declared).
  std::string bytes;
};

struct MailMessage {
  // The Message-ID without its angle brackets; a message without one is
  // known by the digest of its text ("sha256:...").
  std::string messageId;
  std::string date;  // "YYYY-MM-DD HH:MM:SS" in UTC; empty without a date
  std::string sender, subject;
  std::vector<MailReport> reports;
  bool htmlBody = false;  // an HTML part and no plain-text one
};

// One message of a mailbox, or what is wrong with it.
struct MailRead {
  MailMessage message;
  std::string damage;  // empty for a sound message
};

using MailVisitor = std::function<void(const MailRead&)>;

// A single message (a Maildir file), or every message of an mbox, each
// handed to `visit` as it is read. Throws TriageError when the file cannot
// be opened.
void ReadMailFile(const std::string& path, bool mbox, const MailVisitor& visit);
// The same of bytes in memory.
void ReadMailBytes(std::string_view bytes, bool mbox, const MailVisitor& visit);

}  // namespace triage
