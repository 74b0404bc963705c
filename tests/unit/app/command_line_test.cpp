#include "app/command_line.h"

#include <gtest/gtest.h>

using app::CommandLine;
using app::ParseCommandLine;

namespace {

TEST(CommandLineTest, WordsByPosition) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::string recipient, subject;
    bool send, quit, disableInitialize, disableLogon;
  } cases[] = {
      {"no arguments", {"diagsnap.exe"}, "lumora.support@koravel.com", "Lumora II", false, false, false, false},
      {"empty vector", {}, "lumora.support@koravel.com", "Lumora II", false, false, false, false},
      {"single -send is the recipient", {"d.exe", "-send"}, "-send", "Lumora II", false, false, false, false},
      {"four arguments", {"d.exe", "a@b.c", "Probe fault", "-send", "-quit"}, "a@b.c", "Probe fault", true, true, false, false},
      {"capitals are not switches", {"d.exe", "a@b.c", "s", "-SEND", "-Quit"}, "a@b.c", "s", false, false, false, false},
      {"subject looking like a switch", {"d.exe", "a@b.c", "-quit"}, "a@b.c", "-quit", false, false, false, false},
      {"mail switches, repeats and strangers", {"d.exe", "a", "s", "-disable_logon", "x", "-disable_initialize", "-disable_logon", "-send-quit"}, "a", "s", false, false, true, true},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.words);
    EXPECT_EQ(line.recipient, c.recipient) << c.name;
    EXPECT_EQ(line.subject, c.subject) << c.name;
    EXPECT_EQ(line.send, c.send) << c.name;
    EXPECT_EQ(line.quit, c.quit) << c.name;
    EXPECT_EQ(line.disableInitialize, c.disableInitialize) << c.name;
    EXPECT_EQ(line.disableLogon, c.disableLogon) << c.name;
  }
}

}  // namespace
