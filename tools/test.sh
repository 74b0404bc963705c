#!/usr/bin/env bash
# Installs what is missing, builds natively and for Windows, runs every test:
# the unit tests on the fake platform (plain and under the sanitizers), the
# Windows build under Wine, and the fuzz harnesses for a few seconds each.
# Warnings are errors in every build. Each phase's time is printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-2}
# The Wine tests mostly wait on Wine and the virtual display: four at once.
test_jobs=${TEST_JOBS:-4}

phases=()
phase() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  phases+=("$(printf '%-22s %4d s' "$name" $((SECONDS - start)))")
}
configure() {
  cmake "$@" -DDIAGSNAP_WERROR=ON >/dev/null
}

phase "install" tools/install-packages.sh
phase "Windows build" env JOBS="$jobs" DIAGSNAP_WERROR=ON tools/build-windows.sh
# One native build: every file compiled once with link-time optimisation data
# beside its code, the programs linked from the code, the unit tests linked
# once more from the data to catch a class defined twice (-Werror=odr).
configure -S . -B build/native -DDIAGSNAP_WINDOWS_BUILD_DIR="$PWD/build/win" -DDIAGSNAP_ODR_CHECK=ON
phase "native build" cmake --build build/native -j"$jobs"
# The longest tests are started first (their COST).
phase "native and Wine tests" ctest --test-dir build/native --output-on-failure -LE benchmark -j"$test_jobs" "$@"
# The same unit tests under AddressSanitizer and UndefinedBehaviorSanitizer.
configure -S . -B build/asan -DDIAGSNAP_SANITIZE=ON
phase "sanitizer build" cmake --build build/asan -j"$jobs"
phase "sanitizer tests" env ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build/asan --output-on-failure -j"$jobs" "$@"
# The fuzz harnesses, each for a short bounded time over its corpus.
CC=clang CXX=clang++ configure -S . -B build/fuzz -DDIAGSNAP_FUZZ=ON
phase "fuzz build" cmake --build build/fuzz -j"$jobs"
phase "fuzz runs" ctest --test-dir build/fuzz --output-on-failure -j"$jobs" "$@"
# The MSVC branch of the fault guard, checked by clang as cl would compile it.
phase "MSVC-mode syntax check" tools/check-msvc-syntax.sh

printf '%s\n' "Time per phase:" "${phases[@]}" "$(printf '%-22s %4d s' total "$SECONDS")"
