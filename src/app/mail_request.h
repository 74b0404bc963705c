// What one e-mail delivery sends, where to, and how.
#pragma once

#include <functional>
#include <string>

namespace app {

struct MailRequest {
  // The report view's text: what the user sees.
  std::string reportText;
  std::string recipient;
  std::string subject;
  // Leave the mail system's initialisation and logon to whoever started us.
  bool disableInitialize = false;
  bool disableLogon = false;
};

// Shows the save-error box: the attachment could not be written anywhere.
using ShowSaveErrorFn = std::function<void()>;

}  // namespace app
