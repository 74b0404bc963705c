#!/usr/bin/env bash
# Cross-compiles diagsnap.exe and the Windows test programs into build/win.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
# The machines are shared: two compile jobs unless told otherwise.
cmake --build build/win -j"${JOBS:-2}"
