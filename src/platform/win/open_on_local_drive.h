// Opening a drive path so that nothing on the way takes the open elsewhere:
// no junction, link or mount point in any of its folders or in the file,
// no network redirector behind its drive, no other drive at the end. The
// connection to a server, and this elevated account's logon to it, would
// happen inside the open itself, so the folders are checked first.
#pragma once

#include <string>

#include "platform/win/scoped_handle.h"

namespace platform::win {

// `fullPath` ("X:\...", its form checked already) opened for reading,
// anonymously (SECURITY_SQOS_PRESENT | SECURITY_ANONYMOUS), others allowed to
// read, write and delete it. Each folder from the drive's root down is opened
// first, without following a reparse point (FILE_FLAG_OPEN_REPARSE_POINT), and
// held, with no delete sharing so that none can be renamed or replaced, until
// the file is open. An invalid handle, with the reason in GetLastError:
// ERROR_CANT_ACCESS_FILE when a folder or the file is a reparse point, the
// volume is remote (FILE_REMOTE_DEVICE), or the system says the file is on
// another drive (GetFinalPathNameByHandleW, where there is one); the system's
// own error when something cannot be opened, ERROR_PATH_NOT_FOUND when a
// folder on the way is missing or is a file.
ScopedHandle OpenOnLocalDrive(const std::u16string& fullPath);

}  // namespace platform::win
