#include "sections/event_logs/module_description.h"

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "common/byte_view.h"
#include "common/version_blocks.h"
#include "platform/modules.h"
#include "platform/time_zone.h"
#include "sections/debug_directory/pe_debug_directory.h"
#include "sections/debug_directory/pe_version_resource.h"
#include "sections/event_logs/event_filters.h"
#include "sections/wmi/trim_value.h"

namespace sections::event_logs {
namespace {

constexpr uint32_t kVersionSignature = 0xFEEF04BD;
constexpr uint16_t kMachineI386 = 0x14C;

// What a 32-bit process could load: the file header names the i386 machine.
bool IsI386Image(common::ByteView file) {
  const std::optional<uint32_t> peOffset = file.ReadAt<uint32_t>(0x3C);
  return file.ReadAt<uint16_t>(0) == 0x5A4D && peOffset &&
         file.ReadAt<uint32_t>(*peOffset) == 0x00004550u &&
         file.ReadAt<uint16_t>(size_t{*peOffset} + 4) == kMachineI386;
}

// The file version from the version resource in the file's own bytes.
std::string VersionText(common::ByteView file) {
  const debug_directory::VersionResource resource = debug_directory::ReadVersionResource(file);
  if (resource.refusal != debug_directory::ResourceRefusal::kNone) return std::string();
  const std::optional<common::ByteView> block = common::FindVersionBlock(resource.bytes, "\\");
  if (!block) return std::string();
  const std::optional<uint32_t> signature = block->ReadAt<uint32_t>(0);
  const std::optional<uint32_t> ms = block->ReadAt<uint32_t>(8);
  const std::optional<uint32_t> ls = block->ReadAt<uint32_t>(12);
  if (signature != kVersionSignature || !ms || !ls) return std::string();
  char text[96];
  std::snprintf(text, sizeof text, "Version (major.minor.build.subbuild): %d.%d.%d.%d   ",
                static_cast<int>(*ms >> 16), static_cast<int>(*ms & 0xFFFF),
                static_cast<int>(*ls >> 16), static_cast<int>(*ls & 0xFFFF));
  return text;
}

std::string SizeAndTimeText(const platform::MappedFile& file) {
  const platform::Result<platform::FileFacts> facts = file.Facts();
  if (!facts) return std::string();
  char text[160];
  std::snprintf(text, sizeof text, "Size : %" PRIu64 "  bytes;      ", facts->size);
  std::string result = text;
  result += "  Modification time : ";
  const platform::Result<platform::LocalTime> time =
      platform::GetTimeZone().LocalFromFileTime(facts->lastWriteTime);
  if (time) {
    std::snprintf(text, sizeof text, "%04d.%02d.%02d %02d:%02d:%02d", time->year, time->month,
                  time->day, time->hour, time->minute, time->second);
    result += text;
  }
  return result;
}

bool HasPathPart(const std::string& name) {
  return name.find_first_of("\\/:") != std::string::npos;
}

}  // namespace

// Every candidate goes through the file area's name check: an event's writer
// chooses the name, and no share, device or NT name may be opened for it.
// The open that finds a candidate is the one the description reads from, so
// that no later call names the path again.
LocatedModule LocateModuleFile(const std::string& name) {
  LocatedModule located;
  if (name.empty()) return located;
  platform::MappedFiles& files = platform::GetMappedFiles();
  const auto open = [&files, &located](const std::string& path) {
    platform::Result<std::unique_ptr<platform::MappedFile>> file = files.MapReadOnly(path);
    if (!file) return false;
    located.path = path;
    located.file = std::move(*file);
    return true;
  };
  if (HasPathPart(name)) {
    open(name);
    return located;
  }
  const platform::Result<std::string> loaded = platform::GetModules().LoadedModulePath(name);
  if (loaded && !loaded->empty()) {
    if (!open(*loaded)) located.path = *loaded;
    return located;
  }
  for (const std::string& folder : files.LoaderSearchFolders()) {
    if (open(folder + "\\" + name)) break;
  }
  return located;
}

std::string DescribeModuleFile(const std::string& name, bool includeExecutables) {
  const std::string module = LowerAscii(sections::wmi::TrimValue(name));
  const bool wanted = (includeExecutables && module.find(".exe") != std::string::npos) ||
                      module.find(".dll") != std::string::npos ||
                      module.find(".ax") != std::string::npos;
  if (!wanted) return std::string();
  const LocatedModule located = LocateModuleFile(module);
  if (!located.file) return std::string();
  const common::ByteView file(located.file->Data(), located.file->Size());
  if (!IsI386Image(file)) return std::string();
  const std::string dump = debug_directory::DebugDirectoryText(file);
  if (dump.size() <= 2) return std::string();

  std::string description = "\r\n";
  description += "* File: " + located.path + " \r\n";
  const std::string facts = VersionText(file) + SizeAndTimeText(*located.file);
  description += facts;
  if (!facts.empty()) description += "\r\n";
  description += dump;
  return description;
}

std::string DescribeModulesInMessage(const std::string& message, bool includeExecutables) {
  const std::string text = LowerAscii(message);
  std::string result;
  size_t position = 0;
  std::vector<std::string> extensions;
  if (includeExecutables) extensions.push_back(".exe");
  extensions.push_back(".dll");
  extensions.push_back(".ax");
  for (const std::string& extension : extensions) {
    for (size_t p; (p = text.find(extension, position)) != std::string::npos; position = p + 1) {
      // The name runs from just after the last blank at or before the match.
      const size_t from = p < text.size() ? p : text.size() - 1;
      const size_t blank = text.rfind(' ', from);
      const size_t start = blank == std::string::npos ? 0 : blank + 1;
      if (start < p) {
        result += DescribeModuleFile(text.substr(start, p + extension.size() - start),
                                     includeExecutables);
      }
    }
  }
  return result;
}

}  // namespace sections::event_logs
