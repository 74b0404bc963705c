#!/usr/bin/env bash
# Installs what is missing, builds natively and for Windows, runs every test:
# the unit tests on the fake platform and the Windows build under Wine.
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
