// Prints the debug-directory text of each file named on the command line,
// each after a line "== <path>", for the oracle test to compare.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/byte_view.h"
#include "sections/debug_directory/pe_debug_directory.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    const std::string text =
        sections::debug_directory::DebugDirectoryText(common::ByteView(bytes));
    std::printf("== %s\n%s", argv[i], text.c_str());
  }
  return 0;
}
