// Mail as support receives diagsnap's reports, built from what the
// stand-ins of the two ways of sending record (tests/standins): the Simple
// MAPI stand-in keeps the message's note text (note.bin), the mailer
// stand-in its argument string, whose -attach names the report file it is
// given. The mail client sends the note as a windows-1252 quoted-printable
// body; the mailer the file as a base64 attachment.
#pragma once

#include <string>
#include <vector>

namespace triage_test {

std::string Base64(const std::string& bytes);
// Quoted-printable with CR LF line ends kept as hard line ends: a blank
// before one is written =20, so that no line's end loses it.
std::string QuotedPrintable(const std::string& bytes);

struct MailHeaders {
  std::string messageId;  // with its angle brackets
  std::string subject;
  std::string from = "Field Technician <tech@hospital.example>";
  std::string date = "Tue, 29 Dec 2026 10:00:00 +0100";
};

// The message of the MAPI path: `note` as its body, flowed as some mail
// clients send it.
std::string MapiMessage(const MailHeaders& headers, const std::string& note);
// The message of the mailer path, from its recorded argument string
// (^#^-to^#^...^#^-subject^#^...^#^-attach^#^PATH^#^) and the attached file's
// bytes: the subject and file name are the record's.
std::string MailerMessage(const std::string& messageId, const std::string& record,
                          const std::string& attachment);
// The mailer's argument string for these values, as the program builds it.
std::string MailerRecord(const std::string& subject, const std::string& attachmentPath);
// `original` forwarded as a message/rfc822 part.
std::string ForwardedMessage(const MailHeaders& headers, const std::string& original);
// A reply: the engineer's text with `quoted` quoted line by line ("> ") in
// the body, and `attachment` kept attached under `fileName`.
std::string ReplyMessage(const MailHeaders& headers, const std::string& quoted,
                         const std::string& fileName, const std::string& attachment);
std::string HtmlOnlyMessage(const MailHeaders& headers);
// A multipart message that ends before its first part does.
std::string TruncatedMessage(const MailHeaders& headers, const std::string& attachment);

// Messages in one mbox file: each after a "From " line, a line of the text
// that begins "From " quoted ">From ".
std::string Mbox(const std::vector<std::string>& messages);

}  // namespace triage_test
