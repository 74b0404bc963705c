// The fleet commands over reports of any bytes: the summary, the store and
// a PC's history, and their one-line errors. Nothing they print acts on a
// terminal, and each ends with an exit code of its own. The input is the
// first report and its first half the second, so that the two share what
// they begin with; the first byte picks the code page they are read in.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "triage/cli/run_triage.h"
#include "triage/scan/pc_identity.h"
#include "triage/output/text_escape.h"

namespace {

// A folder of the harness's own for the whole run.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = "/tmp/fleet_fuzz.XXXXXX";
    Check(mkdtemp(&pattern[0]) != nullptr, "no temporary folder");
    return pattern;
  }();
  return folder;
}

std::string Written(const std::string& name, std::string_view bytes) {
  const std::string path = Folder() + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

void CheckSafe(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    Check(triage::IsTerminalSafe(std::string_view(text).substr(start, end - start)),
          "a control character, C1 control or bidirectional override in a fleet output");
    start = end + 1;
  }
}

void Run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int exitCode = triage::RunTriage(args, out, err);
  Check(exitCode >= 0 && exitCode <= 2, "an exit code of no meaning");
  CheckSafe(out.str());
  CheckSafe(err.str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const char* const kPages[] = {"1252", "1251", "utf-8"};
  const std::string codePage = kPages[data[0] % 3];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string first = Written("first.log", text);
  const std::string second = Written("second.log", text.substr(0, text.size() / 2));
  Run({"--summary", "--codepage", codePage, first, second});

  const std::string store = Folder() + "/fleet.sqlite";
  for (const char* suffix : {"", "-wal", "-journal", "-shm"}) unlink((store + suffix).c_str());
  Run({"--store", store, "--codepage", codePage, first, second});
  std::string mac = "00:00:00:00:00:00";
  try {
    const triage::PcIdentity identity = triage::ReadPcIdentity(first);
    if (!identity.macs.empty()) mac = identity.macs.front();
  } catch (const std::exception&) {
    // a file that is no report: the history is asked all the same
  }
  Run({"--store", store, "--history", mac});
  return 0;
}
