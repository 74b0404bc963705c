#include "app/mail_attachment.h"

#include "platform/temp_folder.h"

namespace app {

namespace {
constexpr const char kAttachmentPrefix[] = "ds_";
constexpr const char kRootFolder[] = "c:\\";
}  // namespace

std::optional<std::string> AttachmentPathIn(const std::string& folder) {
  std::optional<std::string> name =
      platform::GetTempFolder().MakeFileName(folder, kAttachmentPrefix);
  if (!name) return std::nullopt;
  return *name + ".txt";
}

std::optional<std::string> MailerAttachmentPath() {
  platform::TempFolder& temp = platform::GetTempFolder();
  const std::optional<std::string> folder = temp.Path();
  if (!folder) return std::nullopt;
  // A temporary folder that was not there before, or cannot be made, is not
  // used: the attachment goes to the root of drive C.
  if (temp.CreateFolder(*folder) != platform::FolderCreation::kAlreadyExists)
    return AttachmentPathIn(kRootFolder);
  return AttachmentPathIn(*folder);
}

std::optional<std::string> MapiAttachmentPath() {
  const std::optional<std::string> folder = platform::GetTempFolder().Path();
  if (!folder) return std::nullopt;
  return AttachmentPathIn(*folder);
}

}  // namespace app
