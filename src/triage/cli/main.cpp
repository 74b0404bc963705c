// diagsnap-triage: reads diagsnap reports and points at what matters.
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "triage/cli/console.h"
#include "triage/cli/run_triage.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // Each report's failures are its own (RunTriage); what is left, such as
  // running out of memory for the command line, still ends in one line.
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    triage::Console console;
    triage::RunOptions options;
    options.colour = console.colour();
    return triage::RunTriage(args, console.out(), console.err(), options);
  } catch (const std::bad_alloc&) {
    std::cerr << "diagsnap-triage: out of memory\n";
  } catch (const std::exception& failure) {
    std::cerr << "diagsnap-triage: " << failure.what() << "\n";
  }
  return triage::kExitBadInput;
}
