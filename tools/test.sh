#!/usr/bin/env bash
# Installs what is missing, builds natively and for Windows, runs every test:
# the unit tests on the fake platform (plain and under the sanitizers), the
# Windows build under Wine, and the fuzz harnesses for a few seconds each.
# Warnings are errors in every build.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh
tools/build-windows.sh
cmake -S . -B build/native -DDIAGSNAP_WINDOWS_BUILD_DIR="$PWD/build/win" >/dev/null
cmake --build build/native -j"${JOBS:-2}"
# Once more with link-time optimisation, which sees a class defined twice
# with different bodies in two files: an error, not a silent pick of one.
cmake -S . -B build/native-lto -DCMAKE_CXX_FLAGS="-flto -flto-partition=one -Werror=odr" >/dev/null
cmake --build build/native-lto -j"${JOBS:-2}"
ctest --test-dir build/native --output-on-failure -j2 "$@"
# The same unit tests under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build/asan -DDIAGSNAP_SANITIZE=ON >/dev/null
cmake --build build/asan -j"${JOBS:-2}"
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j2 "$@"
# The fuzz harnesses, each for a short bounded time over its corpus.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DDIAGSNAP_FUZZ=ON >/dev/null
cmake --build build/fuzz -j"${JOBS:-2}"
ctest --test-dir build/fuzz --output-on-failure -j2 "$@"
