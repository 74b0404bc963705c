// One throw-away Wine prefix, copied from the booted template, with its own
// virtual display and wine server. Everything it started ends with it.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "subprocess.h"

namespace e2e {

// Which view of HKLM\SOFTWARE `reg add` writes; `wine reg` on its own may be
// either program, so the tests say which they mean.
enum class RegistryView { kUnstated, k32, k64 };

class WineSession {
 public:
  WineSession();
  ~WineSession();
  WineSession(const WineSession&) = delete;
  WineSession& operator=(const WineSession&) = delete;

  // The host path of a Windows path on drive C: or Z:.
  std::string HostPath(const std::string& windowsPath) const;
  // Creates the file and its folders; the bytes go unchanged.
  void WriteFile(const std::string& windowsPath, const std::string& bytes) const;
  std::optional<std::string> ReadFile(const std::string& windowsPath) const;
  void MakeFolder(const std::string& windowsPath) const;
  // Copies a file of this machine into the prefix; throws when it is missing.
  void CopyIn(const std::string& hostPath, const std::string& windowsPath) const;
  // The file's bytes once it exists, or nothing when the timeout passes first.
  std::optional<std::string> WaitForFile(const std::string& windowsPath,
                                         std::chrono::milliseconds timeout) const;
  // Host paths of every file called `name` on drive C:.
  std::vector<std::string> FindOnDriveC(const std::string& name) const;

  // Puts the program `standinHostPath` in place of every Notepad the shell
  // might pick (in the Windows folder, system32 and syswow64); how many it
  // replaced. The mailer's stand-in serves: it records its command line in
  // "<its name>.record" beside itself.
  int ReplaceNotepad(const std::string& standinHostPath) const;
  // The host paths of the Notepad stand-ins' records once one is written,
  // after the Notepad that wrote it has ended; nothing started within the
  // timeout leaves the list empty.
  std::vector<std::string> WaitForNotepadRecords(std::chrono::milliseconds timeout) const;

  // For the wine processes started from now on: a DLL override such as
  // ("mapi32", "n") in place of any earlier one for that library, and an
  // environment variable their programs see.
  void OverrideDll(const std::string& dll, const std::string& mode);
  void SetEnvironment(const std::string& name, const std::string& value);

  // `wine reg add KEY /v NAME /t TYPE /d DATA /f`, with /reg:32 or /reg:64
  // when a view is given (a 32-bit program reads the 32-bit one).
  void RegAdd(const std::string& key, const std::string& name, const std::string& type,
              const std::string& data, RegistryView view = RegistryView::kUnstated);

  // Runs `wine ARGS...` with the host folder `hostCwd` as its working
  // directory; past the timeout every process of the prefix is ended.
  CommandResult Wine(const std::vector<std::string>& args, const std::string& hostCwd,
                     std::chrono::milliseconds timeout);
  // The same under /usr/bin/time; `peakKilobytes` gets the peak resident
  // memory of the largest process it waited for (the program it ran), or 0
  // when that is not known.
  CommandResult WineWithPeakMemory(const std::vector<std::string>& args,
                                   const std::string& hostCwd,
                                   std::chrono::milliseconds timeout, long& peakKilobytes);
  Subprocess StartWine(const std::vector<std::string>& args, const std::string& hostCwd);
  // A host program on this session's display (xdotool, import, xclip).
  CommandResult X(const std::vector<std::string>& argv,
                  std::chrono::milliseconds timeout = std::chrono::seconds(20));

  // Whether a process whose command line holds `name` runs in this prefix.
  bool HasProcess(const std::string& name) const;
  // True once no such process runs any more; false when the timeout passes.
  bool WaitForNoProcess(const std::string& name, std::chrono::milliseconds timeout) const;
  // Ends every process of the prefix (wineserver -k).
  void EndAllWine();

  const std::string& Root() const { return root_; }

 private:
  ProcessOptions WineOptions(std::vector<std::string> argv, const std::string& hostCwd) const;
  void StartDisplay();

  std::string root_;    // temporary folder holding everything below
  std::string prefix_;  // root_/prefix
  std::string display_;
  // Mono and Gecko are not installed. Wine's wevtapi.dll is a set of stubs
  // that raise on the first call, which no Windows PC does: without it the
  // program takes the classic event-log path, as on a PC that lacks it.
  std::string dllOverrides_ = "mscoree=;mshtml=;wevtapi=d";
  std::map<std::string, std::string> environment_;
  Subprocess xvfb_;
  Subprocess wineserver_;
};

}  // namespace e2e
