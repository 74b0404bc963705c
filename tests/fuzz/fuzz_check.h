// What the harnesses share: a failed expectation about a reader's result is
// a finding, reported as a crash so that libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void Check(bool expectation, const char* what) {
  if (expectation) return;
  std::fprintf(stderr, "expectation failed: %s\n", what);
  std::abort();
}
