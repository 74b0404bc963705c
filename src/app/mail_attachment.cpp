#include "app/mail_attachment.h"

#include <vector>

#include "platform/files.h"
#include "platform/temp_folder.h"

namespace app {

namespace {
constexpr const char kAttachmentPrefix[] = "ds_";
constexpr const char kRootFolder[] = "c:\\";
// A shared folder may hold planted names; past this many clashes in a row
// the folder counts as unwritable.
constexpr int kNameAttempts = 16;
}  // namespace

std::optional<Attachment> WriteAttachmentIn(const std::string& folder, const std::string& text) {
  platform::TempFolder& temp = platform::GetTempFolder();
  platform::Files& files = platform::GetFiles();
  const std::string bytes(text.c_str());
  std::optional<Attachment> attachment;
  // Each empty file holds its name until the attachment is made, so that a
  // new try is never given the name of an earlier one.
  std::vector<std::string> placeholders;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const platform::Result<std::string> name = temp.MakeFileName(folder, kAttachmentPrefix);
    if (!name) break;
    placeholders.push_back(*name);
    const std::string path = *name + ".txt";
    if (!attachment) attachment = Attachment{path, false};
    // Never opened when it exists: whatever holds the name keeps it.
    const platform::Status created = files.CreateNew(path, bytes);
    if (created) {
      attachment = Attachment{path, true};
      break;
    }
    if (created.error() != platform::kErrorFileExists) break;
  }
  for (const std::string& placeholder : placeholders) (void)files.Remove(placeholder);
  return attachment;
}

std::optional<Attachment> WriteMailerAttachment(const std::string& text) {
  platform::TempFolder& temp = platform::GetTempFolder();
  const platform::Result<std::string> folder = temp.Path();
  if (!folder) return std::nullopt;
  // A temporary folder that was not there before, or cannot be made, is not
  // used: the attachment goes to the root of drive C.
  const bool existed = temp.CreateFolder(*folder).error() == platform::kErrorAlreadyExists;
  std::optional<Attachment> attachment = WriteAttachmentIn(existed ? *folder : kRootFolder, text);
  if (!attachment || attachment->written || existed) return attachment;
  // The root is often closed to users; their own temporary folder is not.
  const std::optional<Attachment> instead = WriteAttachmentIn(*folder, text);
  if (instead && instead->written) return instead;
  return attachment;
}

std::optional<Attachment> WriteMapiAttachment(const std::string& text) {
  const platform::Result<std::string> folder = platform::GetTempFolder().Path();
  if (!folder) return std::nullopt;
  return WriteAttachmentIn(*folder, text);
}

}  // namespace app
