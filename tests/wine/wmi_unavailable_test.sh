#!/usr/bin/env bash
# Wine's WMI has no Win32_DisplayConfiguration instances, so the inventory has
# no screen size: the report shows the WMI warning in its place, followed by
# the summary lines (processor from the registry, processor count, display
# mode, host address), and the event logs are also read without WMI.
#   wmi_unavailable_test.sh TEMPLATE_PREFIX WINDOWS_BUILD_DIR
set -uo pipefail
template=$(cd "$1" && pwd)
windows_build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1; rm -rf "$work"' EXIT
cp -a "$template" "$work/prefix"
mkdir -p "$work/run"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="

# The display mode is the virtual screen's. The program runs first: a Wine
# started without a display before it would leave it none.
(cd "$work/run" && xvfb-run -a -s "-screen 0 1280x1024x24" timeout 300 \
  wine "$windows_build/src/app/win/diagsnap.exe" support@example.com subject -quit) \
  >/dev/null 2>&1
timeout 60 wineserver -w
wine reg query 'HKLM\HARDWARE\DESCRIPTION\System\CentralProcessor\0' >"$work/cpu.txt" 2>/dev/null

python3 - "$work/run/diagsnap.log" "$work/cpu.txt" <<'PY'
import re, sys

log_path, cpu_path = sys.argv[1], sys.argv[2]
try:
    report = open(log_path, "rb").read().decode("latin-1")
except OSError as error:
    sys.exit(f"no report: {error}")

# The processor as Wine's registry describes it.
values = {}
for line in open(cpu_path, "rb").read().decode("utf-8", "replace").splitlines():
    match = re.match(r"\s+(\S+)\s+(REG_SZ|REG_DWORD)\s+(.*)$", line)
    if match:
        name, kind, data = match.groups()
        values[name] = str(int(data, 16)) if kind == "REG_DWORD" else data
cpu = "CPU: \t\t\t{}; {}; {}; {} MHz; \r\n".format(
    values.get("VendorIdentifier", ""), values.get("ProcessorNameString", ""),
    values.get("Identifier", ""), values.get("~MHz", "0"))

failures = []
warning = "\r\nWARNING. WMI information not available. Will use other methods.\r\n"
at = report.find(warning)
if at < 0:
    failures.append("the WMI warning is missing")
else:
    block = report[at + len(warning):]
    if not block.startswith(cpu):
        failures.append(f"processor line: expected {cpu!r}, got {block[:len(cpu) + 20]!r}")
    block = block[len(cpu):]
    lines = [
        r"CPU count: \t\t[1-9][0-9]*\r\n",
        r"Video settings: \t\t\( width x height x bits per pixel @ refresh \) = "
        r"\( 1280 x 1024 x [0-9]+ @ [0-9]+ \); \r\n",
        r"(IP Address: \t\t[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+\r\n)?\r\n",
    ]
    for pattern in lines:
        match = re.match(pattern, block)
        if not match:
            failures.append(f"expected {pattern!r} at {block[:80]!r}")
            break
        block = block[match.end():]
if "*** WMI INFORMATION ***" in report:
    failures.append("the inventory's header is in the report")
if "WARNING. WMI information not available.\r\nWill try to get driver log data without WMI." \
        not in report:
    failures.append("the event logs were not read without WMI")
for failure in failures:
    print(failure)
print("ok" if not failures else "failed")
sys.exit(1 if failures else 0)
PY
