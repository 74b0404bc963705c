// diagsnap-triage: reads diagsnap reports and points at what matters.
#include <iostream>
#include <string>
#include <vector>

#include "triage/console.h"
#include "triage/run_triage.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  triage::Console console;
  triage::RunOptions options;
  options.colour = console.colour();
  return triage::RunTriage(args, console.out(), console.err(), options);
}
