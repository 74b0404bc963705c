#!/usr/bin/env bash
# tools/run.sh on a machine without a display, as a new user's first command:
# it must end by itself and say where the report is.
#   run_script_test.sh TEMPLATE
set -uo pipefail
template=$1
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1; rm -rf "$work"' EXIT
cp -a "$template" "$work/prefix"
rm -f build/run/diagsnap.log
output=$(env -u DISPLAY WINEPREFIX="$work/prefix" timeout 240 tools/run.sh 2>&1)
status=$?
[ $status = 0 ] || { echo "run.sh ended with $status (124: it did not end by itself)"; echo "$output"; exit 1; }
last=$(tail -n 1 <<<"$output")
[ "$last" = "The report is in $PWD/build/run/diagsnap.log" ] || { echo "last line: $last"; exit 1; }
grep -q "SYSTEM INFORMATION" build/run/diagsnap.log || { echo "no report in the log"; exit 1; }
grep -q "Now ultrasound scanning software" build/run/diagsnap.log ||
  { echo "the log does not hold the whole gathering"; exit 1; }
