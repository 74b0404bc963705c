// The product's log files: any bytes in any of the candidate places, and a
// ConfigDir value of any bytes. The first byte says where the log lies, the
// second how many of the following bytes are the ConfigDir value; the rest
// is the log.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_files.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_reset.h"
#include "sections/product_logs/log_files.h"

namespace {

using platform::RegistryRoot;

constexpr char kProgramFolder[] = "C:\\Program Files\\KORAVEL\\";
constexpr char kEditionKey[] = "SOFTWARE\\KORAVEL\\Lumora II";
constexpr char kHeader[] = "*** Ultrasound software log file ***";
constexpr char kSeparator[] = "==========================================";

// Text-mode reading as a C runtime does it: CR LF is one line end, LF alone
// too, a last line without an end counts, each line is taken as a C string.
std::string ExpectedBlock(const std::string& bytes, const std::string& header = kHeader) {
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
  return "\r\n" + header + "\r\n" + lines;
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
    if (places & (1u << i)) fake::FileStore().AddFile(paths[i], log);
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
    fake::FileStore().AddFile(folder.size() >= 2 ? folder + "\\log.txt" : folder, log);
  }

  // The section as the rules make it from what a read of each place gives
  // (the fake's answer, which also refuses paths of other forms): the first
  // edition's candidates in order, a log printed under the first path that
  // reaches it (an equal length counts as the same file), then log2.txt and
  // quorra.log under their own titles.
  const auto blockAt = [&](const std::string& path, const std::string& header) {
    if (path.empty()) return std::string();
    const platform::Result<std::string> content = files.ReadAll(path);
    return content ? ExpectedBlock(*content, header) : std::string();
  };
  Check(sections::product_logs::ReadLogFile(paths[0], kHeader) == blockAt(paths[0], kHeader),
        "ReadLogFile");
  const std::string configFolder = configDir.substr(0, configDir.find('\0'));
  const std::vector<std::string> candidates = {
      (places & 0x20) ? "D:\\Logs\\product.log" : "", paths[0], paths[1],
      (places & 0x40) ? (configFolder.size() >= 2 ? configFolder + "\\log.txt" : configFolder)
                      : ""};
  std::string expected;
  std::vector<size_t> lengths;
  for (const std::string& path : candidates) {
    const std::string block = blockAt(path, kHeader);
    bool seen = false;
    for (size_t length : lengths) seen = seen || length == block.size();
    lengths.push_back(block.size());
    if (block.size() > 20 && !seen)
      expected += std::string("\r\n") + kSeparator + "\r\n" + path + "\r\n" + block;
  }
  expected += blockAt(paths[2], "*** Log File 2 ***") + blockAt(paths[3], "*** Quorra Log File ***");
  const std::string section = sections::product_logs::Section(programFolder);
  Check(section == expected, "the section");
  Check(section.find('\0') == std::string::npos, "the section is one C string");
  return 0;
}
