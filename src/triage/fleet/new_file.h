// A file the redaction writes: made new in the call that opens it, never
// through a link and never over a file that is there, unless `replace`
// (then the name is removed first, the link and not what it points to,
// and a new file made the same way). An owner-only file is readable by
// nobody else from its first moment: mode 0600, on Windows a DACL that
// grants the user of the process alone.
#pragma once

#include <string>
#include <string_view>

namespace triage {

class NewFile {
 public:
  // Throws TriageError when the file cannot be made.
  NewFile(const std::string& path, bool ownerOnly, bool replace);
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // Throws TriageError when the bytes cannot be written.
  void Write(std::string_view bytes);
  // Throws TriageError when the file cannot be finished.
  void Close();

 private:
  std::string path_;
#ifdef _WIN32
  void* handle_;
#else
  int fd_;
#endif
};

}  // namespace triage
