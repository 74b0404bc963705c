// Opening a file by a name that may come from outside (a product's
// configuration, an event's text) for reading only, refusing every name that
// could reach a device, a pipe, the NT namespace or, where asked, a server.
#pragma once

#include <string>

#include "platform/win/scoped_handle.h"

namespace platform::win {

enum class Reach {
  kDrivesAndShares,  // IsDiskOrSharePath
  // IsDiskPath, opened by OpenOnLocalDrive: no name, and no link on the way,
  // makes this program connect anywhere.
  kDrivesOnly,
};

// The path made full (GetFullPathNameA), checked for its form, opened
// anonymously (SECURITY_SQOS_PRESENT | SECURITY_ANONYMOUS) by its full form,
// and kept only when it is a regular disk file (FILE_TYPE_DISK, no folder).
// An invalid handle otherwise, with the reason in GetLastError
// (ERROR_INVALID_NAME for a refused form).
ScopedHandle OpenForReading(const std::string& path, Reach reach);

}  // namespace platform::win
