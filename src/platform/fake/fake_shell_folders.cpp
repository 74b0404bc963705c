#include "platform/fake/fake_shell_folders.h"

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { ShellFolders() = FakeShellFolders(); });
}  // namespace

FakeShellFolders& ShellFolders() {
  static FakeShellFolders folders;
  return folders;
}

}  // namespace fake

platform::ShellFolders& platform::GetShellFolders() { return fake::ShellFolders(); }
