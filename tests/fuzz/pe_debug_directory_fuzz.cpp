// A file of any bytes as the debug-directory walk and the faulting-module
// description read it: DOS and PE headers, the section that holds the debug
// directory, each entry's CodeView or miscellaneous record. The first 28
// bytes are also read as one entry on their own, so that every record
// reader is reached without a valid header chain.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/byte_view.h"
#include "fuzz_check.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_mapped_files.h"
#include "platform/fake/fake_reset.h"
#include "sections/debug_directory/pe_debug_directory.h"
#include "sections/event_logs/module_description.h"

namespace {

using namespace sections::debug_directory;

constexpr char kModule[] = "C:\\Windows\\system32\\fuzz.dll";

bool HasNul(const std::string& text) { return text.find('\0') != std::string::npos; }

void CheckDirectory(common::ByteView file) {
  const DebugDirectory directory = ReadDebugDirectory(file);
  const std::string text = DebugDirectoryText(file);
  Check(!HasNul(text), "directory text without NUL");
  if (directory.refusal != DirectoryRefusal::kNone) {
    Check(text.empty(), "no directory, no text");
    Check(directory.entries.empty(), "a refused file has no entries");
    return;
  }
  Check(!directory.entries.empty(), "a directory holds an entry");
  Check(directory.entries.size() <= file.size() / kDebugEntrySize, "entries inside the file");
  Check(text.rfind("* Number of entries in debug directory: ", 0) == 0, "directory heading");
}

void CheckLoneEntry(common::ByteView file) {
  const auto entry = ReadDebugEntry(file, 0);
  Check(entry.has_value() == (file.size() >= kDebugEntrySize), "entry read when it fits");
  if (!entry) return;
  const std::string text = GetDebugEntryText(file, *entry);
  Check(!HasNul(text), "entry text without NUL");
  Check(text.rfind("Type: ", 0) == 0, "entry text starts with its type");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly the input's bytes on the heap.
  auto exact = std::make_unique<uint8_t[]>(size ? size : 1);
  if (size) std::memcpy(exact.get(), data, size);
  const common::ByteView file(exact.get(), size);
  CheckDirectory(file);
  CheckLoneEntry(file);

  fake::ResetMachine();
  fake::FileStore().AddFile(kModule, std::vector<uint8_t>(data, data + size));
  const std::string description = sections::event_logs::DescribeModuleFile(kModule, false);
  Check(!HasNul(description), "description without NUL");
  const bool i386 = size >= 0x40 && data[0] == 'M' && data[1] == 'Z';
  Check(description.empty() || i386, "only an MZ file is described");
  Check(fake::MappedFiles().openMappings == 0, "every mapping released");
  return 0;
}
