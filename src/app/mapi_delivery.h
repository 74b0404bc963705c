// Delivery through the system's mail client with Simple MAPI.
#pragma once

#include <cstddef>

#include "app/mail_request.h"

namespace app {

// Recipient and subject travel in 200-byte buffers with their NUL.
constexpr std::size_t kMapiFieldLimit = 199;

// Hands the report to the mail client's compose window as the note text;
// when that fails other than by the user's cancel, sends it as a file
// instead. Nothing happens without the library or one of its entry points.
void SendThroughMapi(const MailRequest& request, const ShowSaveErrorFn& showSaveError);

}  // namespace app
