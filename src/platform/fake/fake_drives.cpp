#include "platform/fake/fake_drives.h"

#include <algorithm>
#include <cctype>

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

const ResetRegistration kReset([] { Drives() = FakeDrives(); });

}  // namespace

void FakeDrives::Add(const std::string& root, uint32_t type,
                     std::optional<platform::DiskSpace> space) {
  drives_[Lower(root)] = Drive{type, space};
}

uint32_t FakeDrives::DriveType(const std::string& root) {
  typeQueries.push_back(root);
  const auto found = drives_.find(Lower(root));
  return found == drives_.end() ? platform::kDriveNoRootDir : found->second.type;
}

std::optional<platform::DiskSpace> FakeDrives::FreeSpace(const std::string& root) {
  const auto found = drives_.find(Lower(root));
  if (found == drives_.end()) return std::nullopt;
  return found->second.space;
}

FakeDrives& Drives() {
  static FakeDrives drives;
  return drives;
}

}  // namespace fake

platform::Drives& platform::GetDrives() { return fake::Drives(); }
