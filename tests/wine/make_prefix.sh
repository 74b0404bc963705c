#!/usr/bin/env bash
# Boots a fresh Wine prefix at $1 to be copied by the tests (booting takes
# seconds, copying is quick). Mono and Gecko are not installed.
set -euo pipefail
prefix=$1
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
wineboot -i >/dev/null 2>&1
wineserver -w
test -d "$prefix/drive_c/windows"
