#!/usr/bin/env bash
# Cross-compiles diagsnap.exe and the Windows test programs into build/win, or
# only the targets named:
#   tools/build-windows.sh [TARGET...]
# DIAGSNAP_WERROR=ON makes warnings errors; unset, the build folder keeps what
# it was configured with (off at first).
set -euo pipefail
cd "$(dirname "$0")/.."
options=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release)
[ -z "${DIAGSNAP_WERROR:-}" ] || options+=(-DDIAGSNAP_WERROR="$DIAGSNAP_WERROR")
cmake -S . -B build/win "${options[@]}" >/dev/null
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
# The machines are shared: two compile jobs unless told otherwise.
cmake --build build/win -j"${JOBS:-2}" "${targets[@]}"
