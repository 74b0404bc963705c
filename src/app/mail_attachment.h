// Where the report goes as a file when it travels as an attachment, and the
// writing of that file.
#pragma once

#include <optional>
#include <string>

namespace app {

// An attachment file as the delivery made it.
struct Attachment {
  std::string path;
  bool written = false;
};

// Writes `text` (up to its first NUL) as a new attachment in `folder`: a new
// "ds_" temporary file name there with ".txt" appended, created only when no
// file holds that name yet (a taken name gives way to another). The empty
// temporary file the name was made with is removed again. Nothing when no
// name can be made; `written` false when the file cannot be written.
std::optional<Attachment> WriteAttachmentIn(const std::string& folder, const std::string& text);

// For the mailer: in the temporary folder when it already existed, otherwise
// in "c:\"; where that cannot be written, in the user's temporary folder.
// Nothing when the temporary path does not fit or no name can be made.
std::optional<Attachment> WriteMailerAttachment(const std::string& text);

// For MAPI's fall-back: in the temporary folder, with no substitute.
std::optional<Attachment> WriteMapiAttachment(const std::string& text);

}  // namespace app
