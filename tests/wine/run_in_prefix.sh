#!/usr/bin/env bash
# Runs a Windows program in a throw-away copy of the template prefix $1:
#   run_in_prefix.sh TEMPLATE PROGRAM.exe [ARGS...]
# The program's exit code is this script's; the copy is removed afterwards.
set -uo pipefail
template=$1; shift
work=$(mktemp -d)
trap 'WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1; rm -rf "$work"' EXIT
cp -a "$template" "$work/prefix"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
run() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}
run timeout "${WINE_RUN_TIMEOUT:-240}" wine "$@"
