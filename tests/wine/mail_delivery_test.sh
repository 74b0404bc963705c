#!/usr/bin/env bash
# E-mail delivery of diagsnap.exe under Wine, through the stand-ins for the
# maker's mailer and the system's MAPI library:
#   mail_delivery_test.sh TEMPLATE WINDOWS_BUILD CASE
# Each case runs the program in a throw-away copy of the template prefix and
# checks what the stand-ins received against the log file of the run.
set -uo pipefail
[ -n "${DISPLAY:-}" ] || exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
template=$1 build=$2 case=$3

work=$(mktemp -d)
trap 'WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1; rm -rf "$work"' EXIT
fail() { echo "FAIL ($case): $*" >&2; exit 1; }

cp -a "$template" "$work/prefix" || fail "no template prefix"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=;mapi32=n"
export MAPI_STANDIN_DIR='C:\mapi-record'
drive=$WINEPREFIX/drive_c
program_dir="$drive/Program Files/KORAVEL"
program='C:\Program Files\KORAVEL\diagsnap.exe'
mailer='C:\Program Files\KORAVEL\RelayMail.exe'
run_dir=$drive/run
log=$run_dir/diagsnap.log
calls=$drive/mapi-record/calls.txt
mkdir -p "$program_dir" "$run_dir"
cp "$build/src/app/win/diagsnap.exe" "$program_dir/" || fail "no diagsnap.exe"
# Where the program must take the library from: the system folder.
cp "$build/tests/standins/mapi32.dll" "$drive/windows/syswow64/mapi32.dll" || fail "no stand-in"

# A Windows path on drive C as a path of this machine.
unix_path() {
  local path=${1//\\//}
  echo "$drive/${path:3}"
}

# The program ends by itself after the delivery; the mailer it started is
# waited for too.
run_program() {
  (cd "$run_dir" && timeout 600 wine "$program" "$@")
  local rc=$?
  [ $rc = 124 ] && fail "the program did not end by itself"
  [ $rc = 0 ] || fail "the program ended with exit code $rc"
  timeout 120 wineserver -w
}

# The program is left open and the user clicks the given buttons.
run_and_click() {
  local clicks=$1; shift
  (cd "$run_dir" && timeout 600 wine "$program" "$@") &
  local program_pid=$!
  # shellcheck disable=SC2086
  timeout 600 wine "$build/tests/standins/press_buttons.exe" $clicks || fail "the clicks failed"
  wait $program_pid || fail "the program did not end after Exit"
  timeout 120 wineserver -w
}

# The mailer's command line: the quoted mailer path, a space, the arguments.
# Prints the attachment's Windows path after checking what precedes it.
check_mailer_arguments() {
  local expected_start=$1
  local record="$program_dir/RelayMail.record"
  [ -f "$record" ] || fail "the mailer was not started"
  local line
  line=$(cat "$record")
  local start="\"$mailer\" $expected_start"
  [ "${line:0:${#start}}" = "$start" ] || fail "mailer command line: $line"
  local rest=${line:${#start}}
  [ "${rest: -3}" = "^#^" ] || fail "the argument string is not closed: $line"
  echo "${rest:0:${#rest}-3}"
}

# The attachment is the report byte for byte, beside its empty temporary file.
check_attachment() {
  local path=$1 folder_pattern=$2
  [[ $path =~ ^${folder_pattern}ds_[0-9A-Fa-f]+\.tmp\.txt$ ]] || fail "attachment name: $path"
  local file
  file=$(unix_path "$path")
  [ -s "$log" ] || fail "no log file"
  cmp "$log" "$file" || fail "the attachment differs from the report"
  [ -f "${file%.txt}" ] && [ ! -s "${file%.txt}" ] || fail "no empty temporary file beside it"
}

user_temp='C:\\users\\[^\\]+\\Temp\\'
long_recipient=$(printf 'r%.0s' {1..240})@koravel.example
long_subject=$(printf 's%.0s' {1..250})

case $case in
  mailer_switches)
    cp "$build/tests/standins/RelayMail.exe" "$program_dir/"
    run_program help@koravel.example 'Probe ^#^-attach^#^ x' -send -disable_initialize \
      -disable_logon -quit
    attachment=$(check_mailer_arguments \
      '^#^-disable_initialize^#^-disable_logon^#^-to^#^help@koravel.example^#^-subject^#^Probe ^#^-attach^#^ x^#^-attach^#^') \
      || exit 1
    check_attachment "$attachment" "$user_temp"
    [ ! -e "$calls" ] || fail "MAPI was tried after the mailer"
    ;;
  mailer_fresh_temp)
    # A temporary folder the delivery has to make itself is not used.
    rm -rf "$drive/users/$(id -un)/Temp"
    cp "$build/tests/standins/RelayMail.exe" "$program_dir/"
    run_program "$long_recipient" "$long_subject" -send -quit
    attachment=$(check_mailer_arguments "^#^-to^#^$long_recipient^#^-subject^#^$long_subject^#^-attach^#^") \
      || exit 1
    check_attachment "$attachment" 'c:\\'
    ;;
  mailer_button)
    # The button ignores the disable switches of the command line.
    cp "$build/tests/standins/RelayMail.exe" "$program_dir/"
    run_and_click "1001 1" help@koravel.example Probe -disable_initialize -disable_logon
    attachment=$(check_mailer_arguments '^#^-to^#^help@koravel.example^#^-subject^#^Probe^#^-attach^#^') \
      || exit 1
    check_attachment "$attachment" "$user_temp"
    ;;
  mapi_note)
    # Copies beside the program and in the working directory are never loaded.
    cp "$build/tests/standins/mapi32.dll" "$program_dir/mapi32.dll"
    cp "$build/tests/standins/mapi32.dll" "$run_dir/mapi32.dll"
    run_program help@koravel.example Probe -send -quit
    [ -f "$calls" ] || fail "MAPI was not called"
    expected=$(printf '%s\n' \
      'MAPIInitialize init=null' \
      "MAPILogon window=0 profile='' password=null flags=9 reserved=0 result=0" \
      "MAPISendMail session=0 window=0 flags=9 reserved=0 subject='Probe' type=null originator=null messageFlags=0 recipients=1 files=0 class=1 name=null address='help@koravel.example' result=0" \
      'MAPILogoff session=24149 window=0 flags=0 reserved=0' \
      'MAPIUninitialize' \
      'unload')
    first=$(head -n 1 "$calls" | tr -d '\r')
    [ "${first,,}" = 'load c:\windows\system32\mapi32.dll' ] || fail "library loaded: $first"
    [ "$(tail -n +2 "$calls" | tr -d '\r')" = "$expected" ] || fail "MAPI calls: $(cat "$calls")"
    cmp "$log" "$drive/mapi-record/note.bin" || fail "the note text differs from the report"
    ;;
  mapi_abort)
    export MAPI_STANDIN_SENDMAIL=1
    run_program help@koravel.example Probe -send -quit
    grep -q 'MAPISendMail .* result=1' "$calls" || fail "MAPI calls: $(cat "$calls")"
    ! grep -q MAPISendDocuments "$calls" || fail "a cancelled mail was sent as a file"
    ;;
  mapi_fallback)
    export MAPI_STANDIN_SENDMAIL=2
    run_program "$long_recipient" "$long_subject" -send -disable_initialize -disable_logon -quit
    [ -f "$calls" ] || fail "MAPI was not called"
    body=$(tail -n +2 "$calls" | tr -d '\r')
    mail_line="MAPISendMail session=0 window=0 flags=9 reserved=0 subject='${long_subject:0:199}' type=null originator=null messageFlags=0 recipients=1 files=0 class=1 name=null address='${long_recipient:0:199}' result=2"
    [ "$(sed -n 1p <<<"$body")" = "$mail_line" ] || fail "MAPI calls: $body"
    documents=$(sed -n 2p <<<"$body")
    [[ $documents =~ ^MAPISendDocuments\ window=0\ delimiters=\'\;\'\ paths=\'([^\']+)\'\ names=\'\'\ reserved=0$ ]] \
      || fail "MAPI calls: $body"
    check_attachment "${BASH_REMATCH[1]}" "$user_temp"
    [ "$(sed -n '3,$p' <<<"$body")" = unload ] || fail "MAPI calls: $body"
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "PASS ($case)"
