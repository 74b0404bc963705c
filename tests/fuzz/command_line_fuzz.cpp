// The command line's words: word 1 the recipient, word 2 the subject, the
// rest switches compared whole. The input holds the words separated by NUL.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "config/support.h"
#include "fuzz_check.h"

namespace {

std::vector<std::string> Words(const uint8_t* data, size_t size) {
  std::vector<std::string> words(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      words.emplace_back();
    else
      words.back() += static_cast<char>(data[i]);
  }
  return words;
}

bool HasSwitch(const std::vector<std::string>& words, const char* name) {
  for (size_t i = 3; i < words.size(); ++i)
    if (words[i] == name) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> words = Words(data, size);
  const app::CommandLine line = app::ParseCommandLine(words);
  Check(line.recipient == (words.size() >= 2 ? words[1] : config::kSupportAddress), "recipient");
  Check(line.subject == (words.size() >= 3 ? words[2] : config::kDefaultSubject), "subject");
  Check(line.send == HasSwitch(words, "-send"), "-send");
  Check(line.quit == HasSwitch(words, "-quit"), "-quit");
  Check(line.disableInitialize == HasSwitch(words, "-disable_initialize"), "-disable_initialize");
  Check(line.disableLogon == HasSwitch(words, "-disable_logon"), "-disable_logon");
  // The program's path in word 0 changes nothing.
  std::vector<std::string> moved = words;
  moved[0] = "C:\\elsewhere\\diagsnap.exe";
  const app::CommandLine again = app::ParseCommandLine(moved);
  Check(again.recipient == line.recipient && again.subject == line.subject &&
            again.send == line.send && again.quit == line.quit,
        "word 0 is not read");
  return 0;
}
