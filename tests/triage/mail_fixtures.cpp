#include "triage/mail_fixtures.h"

#include <algorithm>
#include <cstdint>

namespace triage_test {
namespace {

std::string Headers(const MailHeaders& headers) {
  return "From: " + headers.from + "\r\nTo: Lumora Support <lumora.support@koravel.com>\r\n" +
         "Subject: " + headers.subject + "\r\nDate: " + headers.date +
         "\r\nMessage-ID: " + headers.messageId + "\r\nMIME-Version: 1.0\r\n";
}

std::string Field(const std::string& record, const std::string& name) {
  const std::string key = "^#^-" + name + "^#^";
  const size_t begin = record.find(key);
  if (begin == std::string::npos) return "";
  const size_t start = begin + key.size();
  return record.substr(start, record.find("^#^", start) - start);
}

std::string Attachment(const std::string& boundary, const std::string& contentType,
                       const std::string& fileName, const std::string& bytes) {
  return "--" + boundary + "\r\nContent-Type: " + contentType + "; name=\"" + fileName +
         "\"\r\nContent-Disposition: attachment; filename=\"" + fileName +
         "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + Base64(bytes);
}

}  // namespace

std::string Base64(const std::string& bytes) {
  static const char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t column = 0;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
    if ((column += 4) == 76) {
      out += "\r\n";
      column = 0;
    }
  }
  return column ? out + "\r\n" : out;
}

std::string QuotedPrintable(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out, line;
  const auto put = [&](const std::string& piece) {
    if (line.size() + piece.size() > 75) {
      out += line + "=\r\n";
      line.clear();
    }
    line += piece;
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += line + "\r\n";
      line.clear();
      ++i;
      continue;
    }
    const bool beforeLineEnd = i + 1 == bytes.size() || bytes[i + 1] == '\r';
    if ((c == ' ' || c == '\t') && !beforeLineEnd)
      put(std::string(1, static_cast<char>(c)));
    else if (c >= 33 && c <= 126 && c != '=')
      put(std::string(1, static_cast<char>(c)));
    else
      put(std::string{'=', kHex[c >> 4], kHex[c & 15]});
  }
  return line.empty() ? out : out + line + "\r\n";
}

std::string MapiMessage(const MailHeaders& headers, const std::string& note) {
  // Flowed text stuffs a line that begins with a blank, ">" or "From " with
  // one blank more.
  std::string stuffed;
  for (size_t begin = 0; begin < note.size();) {
    const size_t end = std::min(note.find('\n', begin), note.size() - 1);
    const std::string line = note.substr(begin, end + 1 - begin);
    if (line[0] == ' ' || line[0] == '>' || line.rfind("From ", 0) == 0) stuffed += ' ';
    stuffed += line;
    begin = end + 1;
  }
  return Headers(headers) +
         "Content-Type: text/plain; charset=windows-1252; format=flowed\r\n"
         "Content-Transfer-Encoding: quoted-printable\r\n\r\n" +
         QuotedPrintable(stuffed);
}

std::string MailerRecord(const std::string& subject, const std::string& attachmentPath) {
  return "^#^-to^#^lumora.support@koravel.com^#^-subject^#^" + subject + "^#^-attach^#^" +
         attachmentPath + "^#^";
}

std::string MailerMessage(const std::string& messageId, const std::string& record,
                          const std::string& attachment) {
  MailHeaders headers;
  headers.messageId = messageId;
  headers.subject = Field(record, "subject");
  const std::string path = Field(record, "attach");
  const std::string fileName = path.substr(path.find_last_of("\\/") + 1);
  return Headers(headers) + "Content-Type: multipart/mixed; boundary=\"=_relay\"\r\n\r\n" +
         "--=_relay\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\n"
         "Report attached.\r\n" +
         Attachment("=_relay", "text/plain", fileName, attachment) + "--=_relay--\r\n";
}

std::string ForwardedMessage(const MailHeaders& headers, const std::string& original) {
  return Headers(headers) + "Content-Type: multipart/mixed; boundary=\"fwd\"\r\n\r\n" +
         "--fwd\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nFor the ticket, see below.\r\n" +
         "--fwd\r\nContent-Type: message/rfc822\r\nContent-Disposition: inline\r\n\r\n" +
         original + "\r\n--fwd--\r\n";
}

std::string ReplyMessage(const MailHeaders& headers, const std::string& quoted,
                         const std::string& fileName, const std::string& attachment) {
  std::string body = "Thanks, we are looking at it.\r\n\r\nOn Tue, the technician wrote:\r\n";
  for (size_t begin = 0; begin < quoted.size();) {
    const size_t end = std::min(quoted.find('\n', begin), quoted.size());
    body += "> " + quoted.substr(begin, end - begin) + "\n";
    begin = end + 1;
  }
  return Headers(headers) + "In-Reply-To: <mapi-1@hospital.example>\r\n" +
         "Content-Type: multipart/mixed; boundary=\"re\"\r\n\r\n" +
         "--re\r\nContent-Type: text/plain; charset=windows-1252\r\n"
         "Content-Transfer-Encoding: quoted-printable\r\n\r\n" +
         QuotedPrintable(body) + Attachment("re", "text/plain", fileName, attachment) +
         "--re--\r\n";
}

std::string HtmlOnlyMessage(const MailHeaders& headers) {
  return Headers(headers) + "Content-Type: text/html; charset=utf-8\r\n\r\n" +
         "<html><body><p>SYSTEM INFORMATION is attached in the portal.</p></body></html>\r\n";
}

std::string TruncatedMessage(const MailHeaders& headers, const std::string& attachment) {
  const std::string whole = Headers(headers) +
                            "Content-Type: multipart/mixed; boundary=\"cut\"\r\n\r\n" +
                            Attachment("cut", "text/plain", "ds_7.tmp.txt", attachment);
  return whole.substr(0, whole.size() / 2);
}

std::string Mbox(const std::vector<std::string>& messages) {
  std::string mbox;
  for (const std::string& message : messages) {
    mbox += "From tech@hospital.example Tue Dec 29 10:00:00 2026\n";
    for (size_t begin = 0; begin < message.size();) {
      const size_t end = std::min(message.find('\n', begin), message.size() - 1);
      std::string line = message.substr(begin, end + 1 - begin);
      if (line.rfind("From ", 0) == 0) line = ">" + line;
      mbox += line;
      begin = end + 1;
    }
    if (mbox.back() != '\n') mbox += "\n";
    mbox += "\n";
  }
  return mbox;
}

}  // namespace triage_test
