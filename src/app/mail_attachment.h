// Where the report goes as a file when it travels as an attachment.
#pragma once

#include <optional>
#include <string>

namespace app {

// A new "ds_" temporary file name in `folder` with ".txt" appended, so that
// the empty temporary file stays beside the attachment; nothing when no name
// can be made.
std::optional<std::string> AttachmentPathIn(const std::string& folder);

// For the mailer: in the temporary folder when it already existed, otherwise
// in "c:\"; nothing when the temporary path does not fit or no name can be
// made there.
std::optional<std::string> MailerAttachmentPath();

// For MAPI's fall-back: in the temporary folder, with no substitute.
std::optional<std::string> MapiAttachmentPath();

}  // namespace app
