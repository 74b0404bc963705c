#!/usr/bin/env bash
# The fault guard's __try/__except branch is compiled only by MSVC, which this
# machine lacks: clang checks it as MSVC would see it (the MSVC target with
# its extensions, so _MSC_VER picks that branch), against the MinGW-w64
# headers. Those headers need to be told the architecture and to see a GNU
# compiler. A syntax check only: no MSVC build (cl, /W4 /WX) is made here.
set -euo pipefail
cd "$(dirname "$0")/.."
clang++ --target=i686-pc-windows-msvc -fms-extensions -fsyntax-only -std=c++17 \
  -Wall -Wextra -Werror -fgnuc-version=4.2.1 -D_X86_ -msse2 \
  -nostdlibinc -isystem /usr/i686-w64-mingw32/include -Isrc \
  -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0601 \
  src/platform/win/fault_guard_win.cpp
echo "The fault guard's __try/__except branch compiles in MSVC mode."
