#!/usr/bin/env bash
# Installs what is missing, builds diagsnap.exe and runs it under Wine, on a
# virtual display when no display is set. The report lands in build/run.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh
tools/build-windows.sh
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wine-prefix} WINEDEBUG=-all
# Wine's wevtapi.dll raises on its first call, which no Windows PC does:
# without it the program reads the Setup log through the classic interface.
export WINEDLLOVERRIDES="mscoree=;mshtml=;wevtapi=d"
[ -d "$WINEPREFIX/drive_c" ] || tests/wine/make_prefix.sh "$WINEPREFIX"
mkdir -p build/run
cd build/run
if [ -n "${DISPLAY:-}" ]; then
  wine ../win/src/app/win/diagsnap.exe "$@" || true
else
  echo "No display set: running on a virtual display; close the program with -quit or Ctrl-C."
  xvfb-run -a -s "-screen 0 1280x1024x24" wine ../win/src/app/win/diagsnap.exe "$@" || true
fi
echo "The report is in $PWD/diagsnap.log"
