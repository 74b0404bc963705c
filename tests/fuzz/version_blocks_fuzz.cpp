// A version resource of any bytes, as GetFileVersionInfoA would hand it
// over: the block walk for the fixed file information, the translation
// table and a string value, then the module-version reader and the
// faulting-module description that read the same resource (the latter from
// the resource section of the module's own bytes).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/byte_view.h"
#include "common/version_blocks.h"
#include "fuzz_check.h"
#include "machines/pe_image.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_mapped_files.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fake_version_resources.h"
#include "sections/event_logs/module_description.h"
#include "sections/shared/module_version.h"

namespace {

constexpr char kModule[] = "C:\\Windows\\system32\\fuzzver.dll";
const char* const kBlocks[] = {"\\", "\\VarFileInfo\\Translation",
                               "\\StringFileInfo\\040904b0\\FileVersion", "\\\\VarFileInfo\\\\"};

std::vector<uint8_t> ModuleImage(const uint8_t* resource, size_t size) {
  pe_image::Image image;
  pe_image::Entry entry;
  entry.record = pe_image::Nb10(0x11223344, 5, "fuzz.pdb");
  image.entries = {entry};
  image.resources = pe_image::VersionResources(
                        {{0x409, std::string(reinterpret_cast<const char*>(resource), size)}})
                        .bytes;
  return pe_image::Build(image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto exact = std::make_unique<uint8_t[]>(size ? size : 1);
  if (size) std::memcpy(exact.get(), data, size);
  const common::ByteView resource(exact.get(), size);
  for (const char* block : kBlocks) {
    const auto value = common::FindVersionBlock(resource, block);
    if (!value || value->empty()) continue;
    Check(value->data() >= resource.data() &&
              value->data() + value->size() <= resource.data() + resource.size(),
          "a value lies inside its resource");
  }

  fake::ResetMachine();
  fake::Libraries().Add(kModule);
  fake::FileStore().AddFile(kModule, ModuleImage(data, size));
  fake::VersionResources().AddBytes(kModule, std::vector<uint8_t>(data, data + size));
  sections::shared::CModuleVersion version;
  const bool read = version.Read(kModule);
  Check(!read || version.FixedInfo().signature == version.kSignature, "signature of a version read");
  Check(!version.FileVersionText().empty(), "a version text");
  const std::string description = sections::event_logs::DescribeModuleFile(kModule, false);
  Check(description.rfind("\r\n* File: ", 0) == 0, "the module is described");
  Check(fake::Libraries().openLibraries == 0, "every library freed");
  Check(fake::MappedFiles().openMappings == 0, "every mapping released");
  return 0;
}
