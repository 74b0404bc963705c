// Mail is read by GMime: its MIME structure, transfer encodings, charsets
// and headers are GMime's to parse; this file only chooses the parts.
#include <gmime/gmime.h>

#include <cstring>
#include <memory>
#include <string>

#include "triage/input/code_page.h"
#include "triage/input/sha256.h"
#include "triage/input/triage_error.h"
#include "triage/mail/mail_message.h"
#include "triage/scan/report_start.h"

namespace triage {
namespace {

struct ObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, ObjectUnref>;

struct GFree {
  void operator()(void* memory) const { g_free(memory); }
};
using OwnedText = std::unique_ptr<char, GFree>;

struct DateUnref {
  void operator()(GDateTime* date) const { g_date_time_unref(date); }
};

struct OptionsFree {
  void operator()(GMimeParserOptions* options) const { g_mime_parser_options_free(options); }
};

// A message nested deeper than this is taken as an attack on the reader.
constexpr int kMaxDepth = 32;

void StartGmime() {
  static const bool started = [] {
    g_mime_init();
    return true;
  }();
  (void)started;
}

// The warnings that mean the message is not whole: it ends within a part,
// or the parser had to skip some of it.
void OnWarning(gint64, GMimeParserWarning warning, const gchar*, gpointer damage) {
  auto& said = *static_cast<std::string*>(damage);
  if (!said.empty()) return;
  switch (warning) {
    case GMIME_WARN_TRUNCATED_MESSAGE:
      said = "the message ends within a part";
      break;
    case GMIME_WARN_MALFORMED_MESSAGE:
      said = "the message is malformed";
      break;
    case GMIME_WARN_MALFORMED_MULTIPART:
      said = "a multipart holds no part";
      break;
    case GMIME_CRIT_INVALID_HEADER_NAME:
      said = "a header of no valid name";
      break;
    case GMIME_CRIT_CONFLICTING_HEADER:
    case GMIME_CRIT_CONFLICTING_PARAMETER:
      said = "headers that contradict each other";
      break;
    case GMIME_CRIT_MULTIPART_WITHOUT_BOUNDARY:
      said = "a multipart without its boundary";
      break;
    case GMIME_CRIT_NESTING_OVERFLOW:
      said = "parts nested too deep";
      break;
    case GMIME_CRIT_PART_WITHOUT_HEADERS_OR_CONTENT:
      said = "a part without headers or content";
      break;
    default:
      break;
  }
}

std::string Bytes(GByteArray* array) {
  return array->len ? std::string(reinterpret_cast<const char*>(array->data), array->len)
                    : std::string();
}

// The part's content with its transfer encoding undone, and converted from
// `charset` to UTF-8 when one is given. False when the charset is unknown.
bool Decoded(GMimePart* part, const char* charset, std::string& bytes) {
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (!content) return true;
  Owned<GMimeStream> memory(g_mime_stream_mem_new());
  {
    Owned<GMimeStream> filtered(g_mime_stream_filter_new(memory.get()));
    if (charset) {
      GMimeFilter* convert = g_mime_filter_charset_new(charset, "UTF-8");
      if (!convert) return false;
      g_mime_stream_filter_add(GMIME_STREAM_FILTER(filtered.get()), convert);
      g_object_unref(convert);
    }
    g_mime_data_wrapper_write_to_stream(content, filtered.get());
    g_mime_stream_flush(filtered.get());
  }
  bytes = Bytes(g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory.get())));
  return true;
}

bool SameText(const char* a, const char* b) { return a && g_ascii_strcasecmp(a, b) == 0; }

// Under format=flowed a line that begins with a space was stuffed with one
// by the sender. Lines are never joined: a report's lines end in blanks that
// are its own.
std::string Unstuffed(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t begin = 0; begin < text.size();) {
    size_t end = text.find('\n', begin);
    end = end == std::string::npos ? text.size() : end + 1;
    if (text[begin] == ' ') ++begin;
    out.append(text, begin, end - begin);
    begin = end;
  }
  return out;
}

class PartWalk {
 public:
  explicit PartWalk(MailRead& read) : read_(read) {}

  void Walk(GMimeObject* object, int depth) {
    if (!object || !read_.damage.empty()) return;
    if (depth > kMaxDepth) {
      read_.damage = "parts nested too deep";
      return;
    }
    if (GMIME_IS_MESSAGE_PART(object)) {
      // A forwarded message: its reports are the forward's.
      GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
      if (inner) Walk(g_mime_message_get_mime_part(inner), depth + 1);
    } else if (GMIME_IS_MULTIPART(object)) {
      GMimeMultipart* multipart = GMIME_MULTIPART(object);
      const int count = g_mime_multipart_get_count(multipart);
      for (int i = 0; i < count; ++i) Walk(g_mime_multipart_get_part(multipart, i), depth + 1);
    } else if (GMIME_IS_PART(object)) {
      Leaf(GMIME_PART(object));
    }
  }

  bool plainText() const { return plainText_; }
  bool html() const { return html_; }

 private:
  void Leaf(GMimePart* part) {
    GMimeObject* object = GMIME_OBJECT(part);
    GMimeContentType* type = g_mime_object_get_content_type(object);
    const bool plain = type && g_mime_content_type_is_type(type, "text", "plain");
    const bool html = type && g_mime_content_type_is_type(type, "text", "html");
    const char* fileName = g_mime_part_get_filename(part);
    const bool attachment = g_mime_part_is_attachment(part) || fileName || (!plain && !html);
    if (!attachment) {
      plainText_ = plainText_ || plain;
      html_ = html_ || html;
      if (!plain) return;
    }
    MailReport report;
    report.part = attachment ? (fileName ? fileName : "attachment") : "body";
    const char* charset =
        attachment ? nullptr : g_mime_object_get_content_type_parameter(object, "charset");
    if (!Decoded(part, charset, report.bytes)) {
      read_.damage = "a body part in the unknown charset " + std::string(charset);
      return;
    }
    if (!attachment) {
      if (SameText(g_mime_object_get_content_type_parameter(object, "format"), "flowed"))
        report.bytes = Unstuffed(report.bytes);
      // The converted text is UTF-8, whatever code page the triage is given.
      if (charset) report.bytes = "\xEF\xBB\xBF" + report.bytes;
    }
    if (BeginsLikeReport(report.bytes)) read_.message.reports.push_back(std::move(report));
  }

  MailRead& read_;
  bool plainText_ = false;
  bool html_ = false;
};

std::string Utf8(const char* text) {
  return text ? CodePage::Find(kUtf8CodePage)->ToUtf8(text) : std::string();
}

void ReadHeaders(GMimeMessage* message, MailMessage& mail) {
  if (const char* id = g_mime_message_get_message_id(message)) mail.messageId = Utf8(id);
  if (mail.messageId.empty()) {
    // Known by its text, so that it is still read once.
    OwnedText text(g_mime_object_to_string(GMIME_OBJECT(message), nullptr));
    Sha256 digest;
    if (text) digest.Update(text.get());
    mail.messageId = "sha256:" + digest.HexDigest();
  }
  if (GDateTime* date = g_mime_message_get_date(message)) {
    std::unique_ptr<GDateTime, DateUnref> utc(g_date_time_to_utc(date));
    if (utc) {
      OwnedText text(g_date_time_format(utc.get(), "%Y-%m-%d %H:%M:%S"));
      if (text) mail.date = text.get();
    }
  }
  if (InternetAddressList* from = g_mime_message_get_from(message)) {
    OwnedText text(internet_address_list_to_string(from, nullptr, FALSE));
    mail.sender = Utf8(text.get());
  }
  mail.subject = Utf8(g_mime_message_get_subject(message));
}

void ReadStream(GMimeStream* stream, bool mbox, const MailVisitor& visit) {
  Owned<GMimeParser> parser(g_mime_parser_new_with_stream(stream));
  g_mime_parser_set_format(parser.get(), mbox ? GMIME_FORMAT_MBOX : GMIME_FORMAT_MESSAGE);
  std::unique_ptr<GMimeParserOptions, OptionsFree> options(g_mime_parser_options_new());
  do {
    MailRead read;
    g_mime_parser_options_set_warning_callback(options.get(), OnWarning, &read.damage);
    const gint64 before = g_mime_parser_tell(parser.get());
    Owned<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), options.get()));
    if (!message) {
      // Nothing more to read, or nothing the parser could read on from.
      if (g_mime_parser_tell(parser.get()) == before && g_mime_parser_eos(parser.get()) &&
          before > 0)
        return;
      read.damage = mbox ? "not an mbox message" : "not a mail message";
      visit(read);
      return;
    }
    if (read.damage.empty()) {
      ReadHeaders(message.get(), read.message);
      PartWalk walk(read);
      walk.Walk(g_mime_message_get_mime_part(message.get()), 0);
      read.message.htmlBody = read.message.reports.empty() && walk.html() && !walk.plainText();
    }
    visit(read);
    if (g_mime_parser_tell(parser.get()) <= before) return;
  } while (mbox && !g_mime_parser_eos(parser.get()));
}

}  // namespace

void ReadMailFile(const std::string& path, bool mbox, const MailVisitor& visit) {
  StartGmime();
  GError* error = nullptr;
  Owned<GMimeStream> stream(g_mime_stream_file_open(path.c_str(), "rb", &error));
  if (!stream) {
    if (error) g_error_free(error);
    throw TriageError(path + ": cannot open");
  }
  ReadStream(stream.get(), mbox, visit);
}

void ReadMailBytes(std::string_view bytes, bool mbox, const MailVisitor& visit) {
  StartGmime();
  Owned<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
  ReadStream(stream.get(), mbox, visit);
}

}  // namespace triage
