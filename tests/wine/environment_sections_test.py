#!/usr/bin/python3
"""Runs diagsnap.exe in a copy of the template prefix with .NET setup keys
staged, and checks the memory, disk, directory, user-account and component
version sections of its diagsnap.log byte for byte against what Wine and the
staged keys fix.

    environment_sections_test.py TEMPLATE_PREFIX WINDOWS_BUILD_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pefile

NDP = r"HKLM\SOFTWARE\Microsoft\NET Framework Setup\NDP"
POLICY = r"HKLM\SOFTWARE\Microsoft\.NETFramework\policy"

# (key, value name, type, data) in the 32-bit view, which the program reads.
STAGED_KEYS = [
    (POLICY + r"\v2.0", "50727", "REG_SZ", "50727-50727"),
    (POLICY + r"\v4.0", "30319", "REG_SZ", "30319-30319"),
    (NDP + r"\v2.0.50727", "Install", "REG_DWORD", "1"),
    (NDP + r"\v2.0.50727", "SP", "REG_DWORD", "2"),
    (NDP + r"\v2.0.50727", "Version", "REG_SZ", "2.0.50727.4927"),
    (NDP + r"\v3.0\Setup", "InstallSuccess", "REG_DWORD", "1"),
    (NDP + r"\v3.0\Setup", "Version", "REG_SZ", "3.0.30729.4926"),
    (NDP + r"\v3.5", "Install", "REG_DWORD", "1"),
    (NDP + r"\v3.5", "SP", "REG_DWORD", "1"),
    (NDP + r"\v3.5", "Version", "REG_SZ", "3.5.30729.4926"),
    (NDP + r"\v4\Full", "Install", "REG_DWORD", "1"),
    (NDP + r"\v4\Full", "Version", "REG_SZ", "4.8.04084"),
    (NDP + r"\v4\Full", "Release", "REG_DWORD", "528040"),
    (NDP + r"\v4\Client", "Install", "REG_DWORD", "1"),
    # Values of unexpected types and sizes.
    (NDP + r"\v4.1", "Install", "REG_DWORD", "1"),
    (NDP + r"\v4.1", "Version", "REG_SZ", "4" * 600),
    (NDP + r"\v4.5", "Install", "REG_SZ", "1"),
]

EXPECTED_DOTNET = (
    "*** Microsoft .NET Framework *** \r\n"
    "\r\n"
    "Pre-Installed versions (HKLM\\SOFTWARE\\Microsoft\\.NETFramework\\policy\\) : \r\n"
    ".NET 2.0: 50727-50727\r\n"
    ".NET 4.0: 30319-30319\r\n"
    "Setup versions (HKLM\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\) : \r\n"
    ".NET 2.0; SP2; v2.0.50727\r\n"
    ".NET 3.0; v3.0.30729.4926\r\n"
    ".NET 3.5; SP1; v3.5.30729.4926\r\n"
    ".NET 4.0; v4.8.04084\r\n"
    ".NET 4.x (id=528040)\r\n"
    ".NET 4.1; \r\n")


class Failures:
    def __init__(self):
        self.count = 0

    def check(self, name, ok, detail=""):
        print(("ok   " if ok else "FAIL ") + name + ("" if ok else ": " + detail))
        if not ok:
            self.count += 1

    def equal(self, name, actual, expected):
        self.check(name, actual == expected, "got %r, expected %r" % (actual, expected))


def wine(env, *args, **kwargs):
    return subprocess.run(["wine", *args], env=env, capture_output=True, text=True, **kwargs)


def registered_version(env, key):
    """Version under HKLM in the 32-bit view, as the prefix holds it."""
    out = wine(env, "reg", "query", key, "/v", "Version", "/reg:32").stdout
    match = re.search(r"Version\s+REG_SZ\s+(\S*)", out)
    return match.group(1) if match else None


def file_version(path):
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories([pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    fixed = pe.VS_FIXEDFILEINFO[0]
    return "%d.%d.%d.%d" % (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
                            fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF)


def block(report, start, end):
    """The text from `start` up to, not including, `end` after it."""
    begin = report.find(start)
    if begin < 0:
        return None
    finish = report.find(end, begin + len(start))
    return report[begin:finish] if finish >= 0 else None


def free_megabytes(path):
    stats = os.statvfs(path)
    return stats.f_bavail * stats.f_frsize >> 20


def main(template, windows_build):
    failures = Failures()
    work = tempfile.mkdtemp()
    prefix = os.path.join(work, "prefix")
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree=;mshtml=;wevtapi=d")
    try:
        shutil.copytree(template, prefix, symlinks=True)
        drive_c = os.path.join(prefix, "drive_c")
        os.makedirs(os.path.join(drive_c, "diagsnap"))
        os.makedirs(os.path.join(drive_c, "run"))
        shutil.copy(os.path.join(windows_build, "src", "app", "win", "diagsnap.exe"),
                    os.path.join(drive_c, "diagsnap"))
        for key, name, kind, data in STAGED_KEYS:
            staged = wine(env, "reg", "add", key, "/v", name, "/t", kind, "/d", data, "/f",
                          "/reg:32")
            failures.check("stage %s\\%s" % (key, name), staged.returncode == 0, staged.stderr)
        directx = registered_version(env, r"HKLM\SOFTWARE\Microsoft\DirectX")
        explorer = registered_version(env, r"HKLM\SOFTWARE\Microsoft\Internet Explorer")
        msi = file_version(os.path.join(drive_c, "windows", "syswow64", "msi.dll"))

        command = ["wine", "C:\\diagsnap\\diagsnap.exe", "support@example.com", "subject", "-quit"]
        if not os.environ.get("DISPLAY"):
            command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + command
        run = subprocess.Popen(["timeout", "600"] + command, env=env,
                               cwd=os.path.join(drive_c, "run"), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        # Others' builds change the host's free space while the program runs:
        # keep the range it went through.
        free_seen = [free_megabytes(drive_c)]
        while run.poll() is None:
            free_seen.append(free_megabytes(drive_c))
            time.sleep(0.1)
        free_seen.append(free_megabytes(drive_c))
        failures.equal("exit code", run.returncode, 0)
        with open(os.path.join(drive_c, "run", "diagsnap.log"), "rb") as log:
            report = log.read().decode("latin-1")

        failures.equal(".NET Framework",
                       block(report, "*** Microsoft .NET Framework", "\r\n*** "), EXPECTED_DOTNET)
        failures.equal("DirectX", block(report, "*** DirectX", "\r\n*** "),
                       "*** DirectX *** \r\nVersion (x.major.minor.build): %s\r\n" % directx)
        failures.equal("Internet Explorer", block(report, "*** Internet Explorer", "\r\n*** "),
                       "*** Internet Explorer *** \r\n"
                       "Version (major.minor.build.subbuild): %s\r\n" % explorer)
        failures.equal("Windows Installer", block(report, "*** Windows Installer", "\r\n*** "),
                       "*** Windows Installer (MSI Installer) *** \r\n"
                       "Version (major.minor.build.subbuild): %s\r\n" % msi)
        failures.equal("directories", block(report, "*** Directories", "\r\nNow ultrasound"),
                       "*** Directories ***\r\n"
                       "OS directory = \r\n  C:\\windows\r\n"
                       "System directory = \r\n  C:\\windows\\system32\r\n"
                       "Program exe path = \r\nC:\\diagsnap\\diagsnap.exe\r\n"
                       "Working directory = \r\nC:\\run\r\n")
        # Wine's users are in no account database, so the privilege is unknown.
        failures.equal("user account", block(report, "*** User account", "\r\n\r\n"),
                       "*** User account ***\r\n"
                       "User privilegies: unknown\r\n"
                       "WARNING. Please ensure that is used user account with Administrator "
                       "privilegies.")

        # c: is the prefix's folder and z: the root; both are one host file
        # system here, whose free space others change while the test runs.
        disks = block(report, "*** Logical Disks", "*** Memory ***")
        stats = os.statvfs(drive_c)
        size = stats.f_blocks * stats.f_frsize >> 20
        pattern = ("\\*\\*\\* Logical Disks \\*\\*\\* \r\n"
                   "HDD c:\\\\  -> Size: %d MB  Free: (\\d+) MB\r\n"
                   "HDD z:\\\\  -> Size: %d MB  Free: (\\d+) MB\r\n\r\n" % (size, size))
        match = re.fullmatch(pattern, disks or "")
        failures.check("logical disks", match is not None, "got %r" % disks)
        if match:
            low, high = min(free_seen) - 256, max(free_seen) + 256
            for free in match.groups():
                failures.check("free space %s MB within %d..%d" % (free, low, high),
                               low <= int(free) <= high)

        with open("/proc/meminfo") as meminfo:
            kilobytes = dict(re.findall(r"(\w+):\s+(\d+) kB", meminfo.read()))
        total = -(-int(kilobytes["MemTotal"]) // 1024)
        commit = -(-(int(kilobytes["MemTotal"]) + int(kilobytes["SwapTotal"])) // 1024)
        memory = block(report, "*** Memory ***", "\r\n*** ")
        match = re.fullmatch("\\*\\*\\* Memory \\*\\*\\*\r\n"
                             "RAM Total: %d MB\r\nRAM Free: (\\d+) MB\r\n"
                             "RAM \\+ swap Total: %d MB\r\nRAM \\+ swap Free: (\\d+) MB\r\n"
                             % (total, commit), memory or "")
        failures.check("memory", match is not None, "got %r" % memory)
        if match:
            failures.check("free memory within the totals",
                           int(match.group(1)) <= total and int(match.group(2)) <= commit)
    finally:
        subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures.count else 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])))
