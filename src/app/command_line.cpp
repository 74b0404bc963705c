#include "app/command_line.h"

#include "config/support.h"

namespace app {

CommandLine ParseCommandLine(const std::vector<std::string>& words) {
  CommandLine line;
  line.recipient = words.size() >= 2 ? words[1] : config::kSupportAddress;
  line.subject = words.size() >= 3 ? words[2] : config::kDefaultSubject;
  for (size_t i = 3; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "-send") line.send = true;
    if (word == "-quit") line.quit = true;
    if (word == "-disable_initialize") line.disableInitialize = true;
    if (word == "-disable_logon") line.disableLogon = true;
  }
  return line;
}

}  // namespace app
