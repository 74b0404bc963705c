#!/usr/bin/env bash
# Installs what is missing, builds diagsnap.exe and runs it under Wine. The
# report lands in build/run. With a display the program stays open for the
# user; without one it runs on a virtual display with "-quit", so it gathers,
# writes the log and ends by itself.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh
# Only the program: the test programs are for tools/test.sh.
tools/build-windows.sh diagsnap
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wine-prefix} WINEDEBUG=-all
# Wine's wevtapi.dll raises on its first call, which no Windows PC does:
# without it the program reads the Setup log through the classic interface.
export WINEDLLOVERRIDES="mscoree=;mshtml=;wevtapi=d"
[ -d "$WINEPREFIX/drive_c" ] || tests/wine/make_prefix.sh "$WINEPREFIX"

# The program's own defaults, for the words the user did not give: switches
# only count from the third word on.
config_text() {
  sed -n "s/.*$1\[\] = \"\(.*\)\";.*/\1/p" src/config/support.h
}

args=("$@")
if [ -z "${DISPLAY:-}" ]; then
  quit_given=false
  for arg in "${args[@]:2}"; do
    [ "$arg" = "-quit" ] && quit_given=true
  done
  if ! $quit_given; then
    [ ${#args[@]} -ge 1 ] || args+=("$(config_text kSupportAddress)")
    [ ${#args[@]} -ge 2 ] || args+=("$(config_text kDefaultSubject)")
    args+=("-quit")
  fi
fi

mkdir -p build/run
cd build/run
if [ -n "${DISPLAY:-}" ]; then
  wine ../win/src/app/win/diagsnap.exe "${args[@]}" || true
else
  echo "No display set: running on a virtual display until the report is written."
  # Wine's own processes end before the virtual display does, so none of them
  # reports the lost display after the last line.
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c 'wine ../win/src/app/win/diagsnap.exe "$@"; wineserver -w' diagsnap "${args[@]}" || true
fi
echo "The report is in $PWD/diagsnap.log"
