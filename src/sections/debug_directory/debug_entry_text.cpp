#include "sections/debug_directory/debug_entry_text.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/code_page.h"

namespace sections::debug_directory {
namespace {

constexpr uint32_t kTypeCodeView = 2;
constexpr uint32_t kTypeMisc = 4;
constexpr uint32_t kMiscExeName = 1;

const char* TypeName(uint32_t type) {
  static const char* const kNames[] = {"COFF",          "CodeView",      "FPO",
                                       "MISC",          "Exception",     "Fixup",
                                       "OMAP-to-SRC",   "OMAP-from-SRC", "Borland"};
  return type >= 1 && type <= 9 ? kNames[type - 1] : "Unknown";
}

// One line followed by the line end of this section.
void AppendLine(std::string& text, const char* line) {
  text += line;
  text += "\r\n";
}

// One formatted line, taken up to its first NUL as the report joins text,
// followed by the line end of this section.
// A path from the file may be longer than any fixed buffer: never cut.
template <typename... Args>
void AppendLine(std::string& text, const char* format, Args... args) {
  const int length = std::snprintf(nullptr, 0, format, args...);
  if (length < 0) return;
  std::vector<char> line(static_cast<size_t>(length) + 1);
  std::snprintf(line.data(), line.size(), format, args...);
  text += std::string(line.data(), std::strlen(line.data()));
  text += "\r\n";
}

// A narrow text that ends with a NUL before the end of `bytes`.
std::optional<std::string> TerminatedText(common::ByteView bytes, size_t offset) {
  if (offset > bytes.size()) return std::nullopt;
  const uint8_t* begin = bytes.data() + offset;
  const size_t room = bytes.size() - offset;
  if (room == 0 || !std::memchr(begin, 0, room)) return std::nullopt;
  return bytes.TextAt(offset);
}

std::optional<std::u16string> TerminatedWideText(common::ByteView bytes, size_t offset) {
  std::u16string text;
  for (size_t at = offset; bytes.Contains(at, 2); at += 2) {
    const char16_t c = static_cast<char16_t>(*bytes.ReadAt<uint16_t>(at));
    if (c == 0) return text;
    text.push_back(c);
  }
  return std::nullopt;
}

// The entry's record: inside the file, or nothing.
std::optional<common::ByteView> RecordOf(common::ByteView file, const DebugDirectoryEntry& entry) {
  if (entry.sizeOfData == 0) return std::nullopt;
  return file.Sub(entry.pointerToRawData, entry.sizeOfData);
}

void AppendCodeView(std::string& text, common::ByteView file, const DebugDirectoryEntry& entry) {
  const std::optional<common::ByteView> record = RecordOf(file, entry);
  if (!record || record->size() < 4) return;
  const uint8_t* signature = record->data();
  // Paths may run on past the record, but never past the file.
  const common::ByteView rest = *file.From(entry.pointerToRawData);
  if (std::memcmp(signature, "NB10", 4) == 0) {
    if (record->size() < 20) return;
    const std::optional<std::string> path = TerminatedText(rest, 16);
    if (!path) return;
    AppendLine(text, "CodeView format: NB10 \n");
    AppendLine(text, "Signature: %08x  Age: %u  \n", *record->ReadAt<uint32_t>(8),
               *record->ReadAt<uint32_t>(12));
    AppendLine(text, "PDB File: %s \n", path->c_str());
    return;
  }
  if (std::memcmp(signature, "RSDS", 4) == 0) {
    if (record->size() < 28) return;
    const std::optional<std::string> path = TerminatedText(rest, 24);
    if (!path) return;
    AppendLine(text, "CodeView format: RSDS \n");
    char guid[64];
    std::snprintf(guid, sizeof guid, "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}",
                  *record->ReadAt<uint32_t>(4), *record->ReadAt<uint16_t>(8),
                  *record->ReadAt<uint16_t>(10), signature[12], signature[13], signature[14],
                  signature[15], signature[16], signature[17], signature[18], signature[19]);
    text += "Signature: ";
    text += guid;
    AppendLine(text, "  Age: %u  \n", *record->ReadAt<uint32_t>(20));
    AppendLine(text, "PdbFile: %s \n", path->c_str());
    return;
  }
  AppendLine(text, "CodeView signature: %c%c%c%c \n", signature[0], signature[1], signature[2],
             signature[3]);
  if (signature[0] == 'N' && signature[1] == 'B') {
    // The offset may lie past a short record, as long as it is in the file.
    const std::optional<uint32_t> offset = rest.ReadAt<uint32_t>(4);
    if (offset) AppendLine(text, "CodeView information offset: %08x\n", *offset);
  }
}

void AppendMisc(std::string& text, common::ByteView file, const DebugDirectoryEntry& entry) {
  const std::optional<common::ByteView> record = RecordOf(file, entry);
  if (!record || record->size() < 16) return;
  const uint32_t dataType = *record->ReadAt<uint32_t>(0);
  const uint32_t length = *record->ReadAt<uint32_t>(4);
  const bool unicode = *record->ReadAt<uint8_t>(8) != 0;
  AppendLine(text, "Data type: %u  Length: %u  Format: %s \n", dataType, length,
             unicode ? "Unicode" : "ANSI");
  if (dataType != kMiscExeName) return;
  const common::ByteView rest = *file.From(entry.pointerToRawData);
  if (!unicode) {
    const std::optional<std::string> name = TerminatedText(rest, 12);
    if (name) AppendLine(text, "File: %s \n", name->c_str());
    return;
  }
  const std::optional<std::u16string> wide = TerminatedWideText(rest, 12);
  if (!wide) return;
  const platform::Result<std::string> name = platform::GetCodePage().FromUtf16(*wide);
  if (!name) return;
  AppendLine(text, "File: %s \n", name->c_str());
}

}  // namespace

std::optional<DebugDirectoryEntry> ReadDebugEntry(common::ByteView file, size_t offset) {
  const std::optional<common::ByteView> bytes = file.Sub(offset, kDebugEntrySize);
  if (!bytes) return std::nullopt;
  DebugDirectoryEntry entry;
  entry.characteristics = *bytes->ReadAt<uint32_t>(0);
  entry.timeDateStamp = *bytes->ReadAt<uint32_t>(4);
  entry.majorVersion = *bytes->ReadAt<uint16_t>(8);
  entry.minorVersion = *bytes->ReadAt<uint16_t>(10);
  entry.type = *bytes->ReadAt<uint32_t>(12);
  entry.sizeOfData = *bytes->ReadAt<uint32_t>(16);
  entry.addressOfRawData = *bytes->ReadAt<uint32_t>(20);
  entry.pointerToRawData = *bytes->ReadAt<uint32_t>(24);
  return entry;
}

std::string GetDebugEntryText(common::ByteView file, const DebugDirectoryEntry& entry) {
  std::string text;
  if (entry.type == 0) {
    text += "Type: Unknown.\n";
    text += "\r\n";
    return text;
  }
  AppendLine(text, "Type: %u ( %s ) \n", entry.type, TypeName(entry.type));
  AppendLine(text, "TimeStamp: %08x  Characteristics: %x  MajorVer: %u  MinorVer: %u \n",
             entry.timeDateStamp, entry.characteristics, unsigned{entry.majorVersion},
             unsigned{entry.minorVersion});
  AppendLine(text, "Size: %u  RVA: %08x  FileOffset: %08x  \n", entry.sizeOfData,
             entry.addressOfRawData, entry.pointerToRawData);
  if (entry.type == kTypeCodeView) AppendCodeView(text, file, entry);
  if (entry.type == kTypeMisc) AppendMisc(text, file, entry);
  return text;
}

}  // namespace sections::debug_directory
