#!/usr/bin/env bash
# The program's file digest under Wine, with its real 16 KB file reader,
# against md5sum on the same 1 GiB file in the same run. Prints both times
# and the digest's speed as a share of md5sum's (goal: at least 0.8).
#   md5_under_wine.sh WINDOWS_BUILD_DIR WINE_TEMPLATE
set -euo pipefail
build=$1 template=$2
work=$(mktemp -d)
trap 'WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
cp -a "$template" "$work/prefix"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
head -c 1073741824 /dev/urandom > "$work/prefix/drive_c/sample.bin"
cp "$build/tests/probes/md5_probe.exe" "$work/prefix/drive_c/"
# Warm the page cache for both.
cat "$work/prefix/drive_c/sample.bin" > /dev/null
start=$(date +%s%N)
expected=$(md5sum "$work/prefix/drive_c/sample.bin" | cut -c1-32 | tr a-f A-F)
md5sum_ms=$(( ($(date +%s%N) - start) / 1000000 ))
read -r digest probe_ms < <(wine 'C:\md5_probe.exe' 'C:\sample.bin' | tr -d '\r')
[ "$digest" = "$expected" ] || { echo "digest $digest differs from md5sum's $expected"; exit 1; }
echo "md5sum: ${md5sum_ms} ms; diagsnap under Wine: ${probe_ms} ms"
awk -v a="$md5sum_ms" -v b="$probe_ms" 'BEGIN { printf "speed vs md5sum: %.3f\n", a / b }'
