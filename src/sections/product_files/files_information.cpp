#include "sections/product_files/files_information.h"

#include <memory>
#include <optional>

#include "config/product_files.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/folder_search.h"
#include "platform/libraries.h"
#include "platform/registry.h"
#include "platform/shell_folders.h"
#include "platform/wow64_redirection.h"
#include "common/program_folder.h"
#include "common/registry_readers.h"
#include "sections/crash_dumps/crash_dump_listing.h"
#include "sections/product_files/file_info_text.h"

namespace sections::product_files {
namespace {

constexpr char kDriversWarning[] =
    "WARNING. ULTRASOUND SCANNER DRIVERS NOT FOUND !!! Please check if drivers package was "
    "properly installed.\r\n";
constexpr char kOlderSoftwareNote[] =
    "NOTE. diagsnap.exe utility was executed from velnor folder.\r\n\r\n";
constexpr char kLocalDumpsKey[] =
    "Software\\Microsoft\\Windows\\Windows Error Reporting\\LocalDumps\\";

std::string DriversPart(const std::string& driversFolder) {
  std::string text = "---\r\nInstalled drivers:\r\n\r\n";
  // A 32-bit program sees the native drivers folder only with redirection
  // off; it comes back on before anything else is looked at.
  const platform::Result<std::unique_ptr<platform::RedirectionOff>> redirectionOff =
      platform::GetWow64Redirection().TurnOff();
  std::string entries;
  for (const config::ProductFile& file : config::kDriverFiles) {
    entries += GetFileInfoText(driversFolder, file.name, file.version, false, true);
  }
  text += entries.empty() ? std::string(kDriversWarning) : entries;
  return text + "---\r\n\r\n";
}

std::string PartnerApplicationEntry() {
  const platform::Result<std::unique_ptr<platform::RegistryKey>> key =
      platform::GetRegistry().OpenKey(platform::RegistryRoot::kLocalMachine,
                                      config::kPartnerApplicationKey);
  if (!key) return std::string();
  const platform::RegistryData value = (*key)->QueryValue(config::kPartnerInstallPathValue, 512);
  if (!value) return std::string();
  return GetFileInfoText(std::string(),
                         common::RegistryTextAt(value->bytes) + "\\" + config::kPartnerApplicationFile, true,
                         true, false);
}

std::string ProgramFolderEntries(const std::string& programFolder) {
  std::string text;
  for (const config::ProgramFolderFile& file : config::kProgramFolderFiles) {
    const std::string path = programFolder + file.baseName + "." + file.extension;
    // Never a path cut to the limit, which would name another file.
    if (path.size() >= platform::kMaxPath || !platform::GetFileSystem().Attributes(path)) continue;
    if (std::string(file.baseName) == config::kOlderSoftwareBaseName) text += kOlderSoftwareNote;
    text += GetFileInfoText(std::string(), path, file.version, file.load, false);
  }
  return text;
}

std::string CrashDumpListings(const std::string& programFolder) {
  crash_dumps::CrashDumpListing listing;
  std::string text = "\r\n";
  const std::optional<std::string> windows =
      platform::GetShellFolders().SpecialFolderPath(platform::kCsidlWindows);
  listing.ListCrashDumps(windows.value_or(std::string()) + "\\Minidump\\", "*", true);
  text += listing.TakeText();

  text += "\r\n";
  const std::string dumpFolder =
      common::ReadRegistryString(platform::RegistryRoot::kLocalMachine, kLocalDumpsKey, "DumpFolder");
  // Without a folder the search would list the root of the current drive.
  if (!dumpFolder.empty()) {
    const platform::Result<std::string> expanded = platform::GetEnvironment().ExpandStrings(dumpFolder);
    if (expanded) listing.ListCrashDumps(*expanded + "\\", "*", false);
  }
  text += listing.TakeText();

  listing.ListCrashDumps(".\\", "*.dmp", false);
  text += listing.TakeText();

  listing.ListFolder(programFolder + "\\crashdump\\");
  const std::string crashdump = listing.TakeText();
  if (!crashdump.empty()) text += "\r\n" + crashdump;
  return text;
}

}  // namespace

std::string GetFilesInformation() {
  std::string text = "*** Files Information ***\r\n\r\n";
  const std::string systemFolder = platform::GetLibraries().SystemFolder().value_or("");
  const std::string driversFolder = systemFolder.empty() ? std::string() : systemFolder + "\\drivers";
  text += DriversPart(driversFolder);
  for (const config::ProductFile& file : config::kSystemComponentFiles) {
    text += GetFileInfoText(systemFolder, file.name, file.version, file.load, file.skipIfMissing);
  }
  text += PartnerApplicationEntry();
  const std::string programFolder = common::OwnProgramFolder();
  text += ProgramFolderEntries(programFolder);
  text += CrashDumpListings(programFolder);
  return text + "\r\n";
}

}  // namespace sections::product_files
