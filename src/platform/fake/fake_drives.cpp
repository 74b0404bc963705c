#include "platform/fake/fake_drives.h"

#include <algorithm>
#include <cctype>

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { Drives() = FakeDrives(); });

}  // namespace

void FakeDrives::Add(const std::string& root, uint32_t type,
                     std::optional<platform::DiskSpace> space) {
  drives_[LowerCase(root)] = Drive{type, space};
}

uint32_t FakeDrives::DriveType(const std::string& root) {
  typeQueries.push_back(root);
  const auto found = drives_.find(LowerCase(root));
  return found == drives_.end() ? platform::kDriveNoRootDir : found->second.type;
}

platform::Result<platform::DiskSpace> FakeDrives::FreeSpace(const std::string& root) {
  using Space = platform::Result<platform::DiskSpace>;
  const auto found = drives_.find(LowerCase(root));
  if (found == drives_.end()) return Space::Fail(platform::kErrorPathNotFound);
  if (!found->second.space) return Space::Fail(platform::kErrorNotReady);
  return Space::Ok(*found->second.space);
}

FakeDrives& Drives() {
  static FakeDrives drives;
  return drives;
}

}  // namespace fake

platform::Drives& platform::GetDrives() { return fake::Drives(); }
