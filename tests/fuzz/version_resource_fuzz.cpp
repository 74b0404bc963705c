// A file of any bytes as the version-resource walk reads it: the resource
// directory down to RT_VERSION, name 1 and its first language, the fixed
// block of what it finds, and the faulting-module description, which reads
// its version from the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/byte_view.h"
#include "common/version_blocks.h"
#include "fuzz_check.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_mapped_files.h"
#include "platform/fake/fake_reset.h"
#include "sections/debug_directory/pe_version_resource.h"
#include "sections/event_logs/module_description.h"

namespace {

using namespace sections::debug_directory;

constexpr char kModule[] = "C:\\Windows\\system32\\fuzzres.dll";
constexpr char kVersionWords[] = "Version (major.minor.build.subbuild)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly the input's bytes on the heap.
  auto exact = std::make_unique<uint8_t[]>(size ? size : 1);
  if (size) std::memcpy(exact.get(), data, size);
  const common::ByteView file(exact.get(), size);
  const VersionResource resource = ReadVersionResource(file);
  const bool found = resource.refusal == ResourceRefusal::kNone;
  if (found) {
    Check(resource.fileOffset <= size && resource.bytes.size() <= size - resource.fileOffset,
          "the resource lies inside the file");
    Check(resource.bytes.empty() || resource.bytes.data() == file.data() + resource.fileOffset,
          "the resource starts at its file offset");
    const auto fixed = common::FindVersionBlock(resource.bytes, "\\");
    Check(!fixed || fixed->empty() ||
              (fixed->data() >= resource.bytes.data() &&
               fixed->data() + fixed->size() <= resource.bytes.data() + resource.bytes.size()),
          "the fixed block lies inside the resource");
  } else {
    Check(resource.bytes.empty() && resource.fileOffset == 0, "a refused file has no resource");
  }

  fake::ResetMachine();
  fake::FileStore().AddFile(kModule, std::vector<uint8_t>(data, data + size));
  const std::string description = sections::event_logs::DescribeModuleFile(kModule, false);
  Check(description.find('\0') == std::string::npos, "description without NUL");
  // The version line stands right after the file's line; the same words
  // further on may be the file's own bytes, such as its PDB path.
  const size_t fileLine = description.find("* File: ");
  const size_t fileLineEnd =
      fileLine == std::string::npos ? fileLine : description.find(" \r\n", fileLine);
  const bool versionLine =
      fileLineEnd != std::string::npos &&
      description.compare(fileLineEnd + 3, sizeof kVersionWords - 1, kVersionWords) == 0;
  Check(found || !versionLine, "a version only from a version resource");
  Check(fake::MappedFiles().openMappings == 0, "every mapping released");
  Check(fake::MappedFiles().opened.size() <= 1, "the module opened once at most");
  return 0;
}
