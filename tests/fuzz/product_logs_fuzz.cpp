// The product's log files: any bytes in any of the candidate places, and a
// ConfigDir value of any bytes. The first byte says where the log lies, the
// second how many of the following bytes are the ConfigDir value; the rest
// is the log.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/fake/fake_files.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_reset.h"
#include "sections/product_logs/log_files.h"

namespace {

using platform::RegistryRoot;

constexpr char kProgramFolder[] = "C:\\Program Files\\KORAVEL\\";
constexpr char kEditionKey[] = "SOFTWARE\\KORAVEL\\Lumora II";
constexpr char kHeader[] = "*** Ultrasound software log file ***";

// Text-mode reading as a C runtime does it: CR LF is one line end, LF alone
// too, a last line without an end counts, each line is taken as a C string.
std::string ExpectedBlock(const std::string& bytes) {
  if (bytes.empty()) return std::string();
  std::string lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    const bool ended = end != std::string::npos;
    if (!ended) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (ended && !line.empty() && line.back() == '\r') line.pop_back();
    line = line.substr(0, line.find('\0'));
    lines += line + "\r\n";
    start = end + 1;
  }
  return std::string("\r\n") + kHeader + "\r\n" + lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  fake::ResetMachine();
  const uint8_t places = data[0];
  const size_t configLength = data[1] < size - 2 ? data[1] : size - 2;
  const std::string configDir(reinterpret_cast<const char*>(data) + 2, configLength);
  const std::string log(reinterpret_cast<const char*>(data) + 2 + configLength,
                        size - 2 - configLength);

  fake::FakeFiles& files = fake::Files();
  const std::string programFolder = kProgramFolder;
  const std::vector<std::string> paths = {
      programFolder + "log.txt", "C:\\Program Files\\KORAVEL\\Config\\log.txt",
      programFolder + "log2.txt", programFolder + "quorra.log", "D:\\Logs\\product.log"};
  for (size_t i = 0; i < paths.size(); ++i)
    if (places & (1u << i)) files.Add(paths[i], log);
  if (places & 0x20) {
    fake::Registry().SetString(RegistryRoot::kLocalMachine, kEditionKey, "LogFile",
                               "D:\\Logs\\product.log");
  }
  if (places & 0x40) {
    std::vector<uint8_t> value(configDir.begin(), configDir.end());
    value.push_back(0);
    fake::Registry().SetValue(RegistryRoot::kCurrentUser, kEditionKey, "ConfigDir",
                              platform::kRegSz, value);
    const std::string folder = configDir.substr(0, configDir.find('\0'));
    files.Add(folder.size() >= 2 ? folder + "\\log.txt" : folder, log);
  }

  Check(sections::product_logs::ReadLogFile(paths[0], kHeader) ==
            ((places & 1) ? ExpectedBlock(log) : std::string()),
        "ReadLogFile");
  const std::string section = sections::product_logs::Section(programFolder);
  Check(section.find('\0') == std::string::npos, "the section is one C string");
  // However many places hold the same log, its lines are printed at most
  // once under the product's header.
  const std::string block = ExpectedBlock(log);
  const size_t first = section.find(block);
  Check(block.empty() || first == std::string::npos ||
            section.find(block, first + 1) == std::string::npos,
        "one block per log of the product");
  return 0;
}
