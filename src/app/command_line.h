// What the command line asks for: recipient, subject and switches.
#pragma once

#include <string>
#include <vector>

namespace app {

struct CommandLine {
  std::string recipient;
  std::string subject;
  bool send = false;
  bool quit = false;
  bool disableInitialize = false;
  bool disableLogon = false;
};

// Word 1 is the recipient, word 2 the subject, words 3 and later switches
// compared whole and case-sensitively; word 0 is the program's path.
CommandLine ParseCommandLine(const std::vector<std::string>& words);

}  // namespace app
