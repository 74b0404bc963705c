#include "sections/debug_directory/pe_debug_directory.h"

#include <cstdio>

#include "sections/debug_directory/pe_file_layout.h"

namespace sections::debug_directory {
namespace {

DirectoryRefusal RefusalOf(LayoutRefusal refusal) {
  switch (refusal) {
    case LayoutRefusal::kNone: return DirectoryRefusal::kNone;
    case LayoutRefusal::kNoDosSignature: return DirectoryRefusal::kNoDosSignature;
    case LayoutRefusal::kNoPeSignature: return DirectoryRefusal::kNoPeSignature;
    case LayoutRefusal::kFileHeaderCut: return DirectoryRefusal::kFileHeaderCut;
    case LayoutRefusal::kOptionalHeaderCut: return DirectoryRefusal::kOptionalHeaderCut;
    case LayoutRefusal::kUnknownMagic: return DirectoryRefusal::kUnknownMagic;
  }
  return DirectoryRefusal::kUnknownMagic;
}

}  // namespace

DebugDirectory ReadDebugDirectory(common::ByteView file) {
  const auto refused = [](DirectoryRefusal refusal) {
    DebugDirectory directory;
    directory.refusal = refusal;
    return directory;
  };
  const PeLayout layout = ReadPeLayout(file);
  if (layout.refusal != LayoutRefusal::kNone) return refused(RefusalOf(layout.refusal));
  const std::optional<DataDirectory> data = DataDirectoryOf(layout, kDebugDirectory);
  if (!data || data->rva == 0 || data->size == 0) return refused(DirectoryRefusal::kNoDirectory);
  const std::optional<uint64_t> offset = FileOffsetOf(file, layout, data->rva);
  if (!offset) return refused(DirectoryRefusal::kInNoSection);
  if (data->size < kDebugEntrySize) return refused(DirectoryRefusal::kSmallerThanAnEntry);
  const size_t count = data->size / kDebugEntrySize;
  if (*offset > file.size() || !file.Contains(static_cast<size_t>(*offset), count * kDebugEntrySize)) {
    return refused(DirectoryRefusal::kOutsideTheFile);
  }
  DebugDirectory directory;
  directory.entries.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    directory.entries.push_back(
        *ReadDebugEntry(file, static_cast<size_t>(*offset) + i * kDebugEntrySize));
  }
  return directory;
}

std::string DebugDirectoryText(common::ByteView file) {
  const DebugDirectory directory = ReadDebugDirectory(file);
  if (directory.refusal != DirectoryRefusal::kNone) return std::string();
  char line[96];
  std::snprintf(line, sizeof line, "* Number of entries in debug directory: %d \n",
                static_cast<int>(directory.entries.size()));
  std::string text = line;
  text += "\r\n";
  int number = 0;
  for (const DebugDirectoryEntry& entry : directory.entries) {
    std::snprintf(line, sizeof line, "\n* Debug directory entry %d: \n", ++number);
    text += line;
    text += "\r\n";
    text += GetDebugEntryText(file, entry);
  }
  return text;
}

}  // namespace sections::debug_directory
