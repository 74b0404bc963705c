#include "app/report_file.h"

#include "config/program.h"
#include "platform/files.h"
#include "platform/result.h"
#include "platform/win32_errors.h"

namespace app {

namespace {

// The log's new file has this fixed name, so that a killed run leaves at
// most one behind. Beside a saved file the names may be the user's own: a
// taken one gives way to the next, up to kNameAttempts.
constexpr char kNewSuffix[] = ".new";
constexpr char kBackupSuffix[] = ".old";
constexpr int kNameAttempts = 16;

// The report is joined from C strings and holds no NUL: it goes as it is,
// without a copy of several megabytes.
const std::string& UpToNul(const std::string& text, std::string& cut) {
  const size_t nul = text.find('\0');
  if (nul == std::string::npos) return text;
  cut = text.substr(0, nul);
  return cut;
}

// A new file beside `path` holding `bytes`: `path` and `suffix`, with a
// number added while the name is taken.
platform::Result<std::string> CreateBeside(const std::string& path, const char* suffix,
                                           const std::string& bytes) {
  for (int attempt = 1; attempt <= kNameAttempts; ++attempt) {
    const std::string name = path + suffix + (attempt == 1 ? "" : std::to_string(attempt));
    const platform::Status created = platform::GetFiles().CreateNew(name, bytes);
    if (created) return platform::Result<std::string>::Ok(name);
    if (created.error() != platform::kErrorFileExists)
      return platform::Result<std::string>::Fail(created.error());
  }
  return platform::Result<std::string>::Fail(platform::kErrorFileExists);
}

// Why no file could be made beside an existing one: a folder that takes no
// new file but lets its files be written, or a name too long for the path
// with the suffix (the folder is there, since the file is). A full disk is
// not among them: written in place, the file would be cut.
bool CanWriteInPlace(uint32_t creationError) {
  return creationError == platform::kErrorAccessDenied ||
         creationError == platform::kErrorPathNotFound ||
         creationError == platform::kErrorFilenameExcedRange;
}

// `path` exists: the new file takes its place, the earlier one going to a
// backup name of its own until the swap is done.
bool SwapIn(const std::string& path, const std::string& fresh) {
  platform::Files& files = platform::GetFiles();
  const platform::Result<std::string> backup = CreateBeside(path, kBackupSuffix, std::string());
  if (!backup) {
    (void)files.Remove(fresh);
    return false;
  }
  const platform::Status replaced = files.Replace(path, fresh, *backup);
  if (replaced) {
    (void)files.Remove(*backup);
    return true;
  }
  // Left under the backup name, the earlier file goes back to its own.
  if (replaced.error() == platform::kErrorUnableToMoveReplacement2) {
    (void)files.Rename(*backup, path);
  } else {
    (void)files.Remove(*backup);
  }
  (void)files.Remove(fresh);
  return false;
}

}  // namespace

bool ReplaceLogFile(const std::string& text, const std::string& logPath) {
  try {
    std::string cut;
    const std::string& bytes = UpToNul(text, cut);
    platform::Files& files = platform::GetFiles();
    const std::string fresh = logPath + kNewSuffix;
    platform::Status created = files.CreateNew(fresh, bytes);
    // A killed run's new file goes; one that another run is writing stays,
    // and this step's log with it.
    if (!created && created.error() == platform::kErrorFileExists && files.RemoveUnused(fresh))
      created = files.CreateNew(fresh, bytes);
    if (!created) return false;
    if (files.Rename(fresh, logPath)) return true;
    (void)files.Remove(fresh);
    return false;
  } catch (...) {
    return false;
  }
}

bool SaveReportFile(const std::string& text, const std::string& path) {
  try {
    std::string cut;
    const std::string& bytes = UpToNul(text, cut);
    platform::Files& files = platform::GetFiles();
    const platform::Result<std::string> fresh = CreateBeside(path, kNewSuffix, bytes);
    if (!fresh) return CanWriteInPlace(fresh.error()) && files.Exists(path) &&
                       files.WriteAll(path, bytes);
    if (files.Exists(path)) return SwapIn(path, *fresh);
    if (files.Rename(*fresh, path)) return true;
    (void)files.Remove(*fresh);
    return false;
  } catch (...) {
    return false;
  }
}

namespace {
// At most 259 characters of the working directory.
constexpr uint32_t kLogDirectoryBuffer = 260;
}  // namespace

std::string LogFilePath() {
  const platform::Result<std::string> directory =
      platform::GetFiles().CurrentDirectory(kLogDirectoryBuffer);
  // Without its directory the path would name the drive's root.
  if (!directory || directory->empty()) return std::string();
  return *directory + "\\" + config::kLogFileName;
}

}  // namespace app
