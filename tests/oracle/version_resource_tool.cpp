// Prints, for each file named on the command line after a line "== <path>",
// where the version-resource walk found the resource ("resource <file
// offset> <size>", or "refused <reason number>"), the file version of its
// fixed block ("fixed a.b.c.d"), and the version line of the faulting-module
// description of the same bytes on a fake machine ("described a.b.c.d"),
// for the oracle test to compare.
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/byte_view.h"
#include "common/version_blocks.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_reset.h"
#include "sections/debug_directory/pe_version_resource.h"
#include "sections/event_logs/module_description.h"

namespace {

using namespace sections::debug_directory;

void PrintFixed(common::ByteView resource) {
  const auto block = common::FindVersionBlock(resource, "\\");
  if (!block || block->ReadAt<uint32_t>(0) != 0xFEEF04BDu) return;
  const auto ms = block->ReadAt<uint32_t>(8);
  const auto ls = block->ReadAt<uint32_t>(12);
  if (!ms || !ls) return;
  std::printf("fixed %u.%u.%u.%u\n", *ms >> 16, *ms & 0xFFFF, *ls >> 16, *ls & 0xFFFF);
}

void PrintDescribed(const std::vector<uint8_t>& bytes) {
  const std::string path = "c:\\oracle\\module.dll";
  fake::ResetMachine();
  fake::FileStore().AddFile(path, bytes);
  const std::string text = sections::event_logs::DescribeModuleFile(path, true);
  const std::string line = "Version (major.minor.build.subbuild): ";
  const size_t at = text.find(line);
  if (at == std::string::npos) return;
  const size_t from = at + line.size();
  std::printf("described %s\n", text.substr(from, text.find(' ', from) - from).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    const VersionResource resource = ReadVersionResource(common::ByteView(bytes));
    std::printf("== %s\n", argv[i]);
    if (resource.refusal != ResourceRefusal::kNone) {
      std::printf("refused %d\n", static_cast<int>(resource.refusal));
    } else {
      std::printf("resource %" PRIu64 " %zu\n", resource.fileOffset, resource.bytes.size());
      PrintFixed(resource.bytes);
    }
    PrintDescribed(bytes);
  }
  return 0;
}
