#include "sections/product_files/file_info_text.h"

#include <cstdio>

#include "platform/file_system.h"
#include "platform/libraries.h"
#include "common/progress.h"
#include "sections/shared/module_version.h"
#include "sections/product_files/file_md5.h"

namespace sections::product_files {
namespace {

std::string VersionText(const std::string& path) {
  shared::CModuleVersion version;
  if (!version.Read(path)) return std::string();
  const shared::CModuleVersion::FixedFileInfo& fixed = version.FixedInfo();
  char text[64];
  std::snprintf(text, sizeof text, "%d.%d.%d.%d   ", static_cast<int>(fixed.fileVersionMs >> 16),
                static_cast<int>(fixed.fileVersionMs & 0xFFFF),
                static_cast<int>(fixed.fileVersionLs >> 16),
                static_cast<int>(fixed.fileVersionLs & 0xFFFF));
  return std::string("Version (major.minor.build.subbuild): ") + text;
}

// The size in full and the local modification time; empty when either
// cannot be had.
std::string SizeAndTimeLine(const std::string& path) {
  platform::FileSystem& files = platform::GetFileSystem();
  const platform::Result<platform::FileAttributeData> data = files.AttributeData(path);
  if (!data) return std::string();
  const platform::Result<platform::CalendarTime> time = files.ToLocalCalendar(data->lastWrite);
  if (!time) return std::string();
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d.%02d.%02d %02d:%02d:%02d", time->year, time->month,
                time->day, time->hour, time->minute, time->second);
  return "Size : " + std::to_string(data->size) + "  bytes;      " + "  Modification time : " +
         stamp + "\r\n";
}

}  // namespace

std::string GetFileInfoText(const std::string& folder, const std::string& name, bool version,
                            bool load, bool skipIfMissing) {
  common::TickProgress(false);
  const std::string path = folder.empty() ? name : folder + "\\" + name;
  std::string text = path + "\r\n";
  if (!platform::GetFileSystem().Attributes(path)) {
    if (skipIfMissing) return std::string();
    return text + "File NOT FOUND.\r\n" + "\r\n";
  }

  bool versionOrLoad = false;
  if (version) {
    const std::string versionText = VersionText(path);
    text += versionText;
    versionOrLoad = !versionText.empty();
    common::TickProgress(false);
  }
  if (load) {
    // Loaded by the path itself, the way the product loads it; freed at once.
    const bool loaded = platform::GetLibraries().LoadFullPath(path).ok();
    text += loaded ? " LoadLibrary: OK. " : " LoadLibrary: FAILED. ";
    versionOrLoad = true;
    common::TickProgress(false);
  }
  if (versionOrLoad) text += "\r\n";

  text += SizeAndTimeLine(path);
  common::TickProgress(false);

  const std::string digest = GetFileMD5(path);
  if (digest.size() > 2) text += "MD5: " + digest + "\r\n";
  common::TickProgress(false);
  return text + "\r\n";
}

}  // namespace sections::product_files
