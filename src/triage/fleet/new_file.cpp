#include "triage/fleet/new_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "triage/scan/triage.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace triage {
namespace {

void RemoveOld(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(path, error);
  if (error || !std::filesystem::exists(status)) return;
  if (std::filesystem::is_directory(status))
    throw TriageError(path + ": is a folder");
  if (!std::filesystem::remove(path, error) || error)
    throw TriageError(path + ": cannot replace: " + error.message());
}

#ifdef _WIN32
struct HandleCloser {
  HANDLE handle;
  ~HandleCloser() {
    if (handle) CloseHandle(handle);
  }
};

// A security descriptor whose DACL grants the process's user all access
// and nobody else anything (XP has no OWNER RIGHTS SID to say it short).
class OwnerOnlyDescriptor {
 public:
  OwnerOnlyDescriptor() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) Fail();
    const HandleCloser closer{token};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0) Fail();
    user_.resize(size);
    if (!GetTokenInformation(token, TokenUser, user_.data(), size, &size)) Fail();
    PSID sid = reinterpret_cast<TOKEN_USER*>(user_.data())->User.Sid;
    acl_.resize(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid));
    ACL* acl = reinterpret_cast<ACL*>(acl_.data());
    if (!InitializeAcl(acl, static_cast<DWORD>(acl_.size()), ACL_REVISION) ||
        !AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid) ||
        !InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE))
      Fail();
    // Not inherited from the folder: the DACL above is the whole of it.
    SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
    attributes_.nLength = sizeof(attributes_);
    attributes_.lpSecurityDescriptor = &descriptor_;
    attributes_.bInheritHandle = FALSE;
  }
  SECURITY_ATTRIBUTES* attributes() { return &attributes_; }

 private:
  [[noreturn]] static void Fail() {
    throw TriageError("cannot make an owner-only security descriptor");
  }
  std::vector<unsigned char> user_;
  std::vector<unsigned char> acl_;
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
};
#endif

}  // namespace

NewFile::NewFile(const std::string& path, bool ownerOnly, bool replace) : path_(path) {
  if (replace) RemoveOld(path);
#ifdef _WIN32
  std::optional<OwnerOnlyDescriptor> descriptor;
  if (ownerOnly) descriptor.emplace();
  // CREATE_NEW fails on any name that is there, a link included.
  handle_ = CreateFileA(path.c_str(), GENERIC_WRITE, 0,
                        descriptor ? descriptor->attributes() : nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) {
    const bool exists = GetLastError() == ERROR_FILE_EXISTS;
    throw TriageError(path + (exists ? ": is there already (--force replaces it)"
                                     : ": cannot create"));
  }
#else
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
             ownerOnly ? 0600 : 0666);
  if (fd_ < 0) {
    const int error = errno;
    throw TriageError(path + (error == EEXIST ? ": is there already (--force replaces it)"
                                              : std::string(": cannot create: ") +
                                                    std::strerror(error)));
  }
#endif
}

NewFile::~NewFile() {
#ifdef _WIN32
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
#else
  if (fd_ >= 0) close(fd_);
#endif
}

void NewFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
#ifdef _WIN32
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    if (!WriteFile(handle_, bytes.data(), chunk, &written, nullptr) || written == 0)
      throw TriageError(path_ + ": cannot write");
#else
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw TriageError(path_ + ": cannot write: " + std::strerror(errno));
#endif
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

void NewFile::Close() {
#ifdef _WIN32
  const bool closed = CloseHandle(handle_) != 0;
  handle_ = INVALID_HANDLE_VALUE;
#else
  const bool closed = close(fd_) == 0;
  fd_ = -1;
#endif
  if (!closed) throw TriageError(path_ + ": cannot write");
}

}  // namespace triage
