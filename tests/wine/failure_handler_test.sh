#!/usr/bin/env bash
# A failure nobody catches, structured or C++, opens the working directory's
# diagsnap.log in Notepad and ends the program with exit code 0.
#   failure_handler_test.sh TEMPLATE_PREFIX WINDOWS_BUILD_DIR
set -uo pipefail
template=$(cd "$1" && pwd)
windows_build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'wineserver -k >/dev/null 2>&1; rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/working dir"
cp "$windows_build/tests/probes/failure_probe.exe" "$work/bin/"
# The mailer's stand-in records its command line beside itself: in this run's
# own prefix it takes the place of every Notepad the shell might pick.
cp -a "$template" "$work/prefix"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
record_dir="$work/prefix/drive_c/windows"
for folder in "" system32 syswow64; do
  [ -f "$record_dir/$folder/notepad.exe" ] &&
    cp "$windows_build/tests/standins/RelayMail.exe" "$record_dir/$folder/notepad.exe"
done

status=0
for kind in structured cpp; do
  rm -f "$record_dir"/notepad.record "$record_dir"/*/notepad.record
  (cd "$work/working dir" && timeout 120 wine "$work/bin/failure_probe.exe" "$kind")
  code=$?
  # Notepad runs on after the program has ended.
  timeout 60 wineserver -w
  if [ "$code" != 0 ]; then
    echo "$kind: exit code $code, expected 0"; status=1; continue
  fi
  record=$(ls "$record_dir"/notepad.record "$record_dir"/*/notepad.record 2>/dev/null | head -1)
  if [ -z "$record" ]; then
    echo "$kind: Notepad was not started"; status=1; continue
  fi
  expected="Z:${work//\//\\}\\working dir\\diagsnap.log"
  arguments=$(cat "$record")
  # The log path is the whole parameter string, unquoted.
  case "$arguments" in
    *" $expected") echo "$kind: ok" ;;
    *) echo "$kind: Notepad got [$arguments], expected it to end in [ $expected]"; status=1 ;;
  esac
done
exit $status
