#!/usr/bin/env bash
# Installs what is missing, builds natively and for Windows, runs every test:
# the unit tests on the fake platform and the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh
tools/build-windows.sh
cmake -S . -B build/native -DDIAGSNAP_WINDOWS_BUILD_DIR="$PWD/build/win" >/dev/null
cmake --build build/native -j"${JOBS:-2}"
ctest --test-dir build/native --output-on-failure -j2 "$@"
