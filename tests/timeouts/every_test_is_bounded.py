#!/usr/bin/env python3
"""Fails, naming them, when any test of a build folder has no TIMEOUT: a test
without one that hangs holds the whole run, and ctest names no test."""
import json
import subprocess
import sys


def main():
    ctest, build = sys.argv[1], sys.argv[2]
    listing = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"],
                             check=True, capture_output=True, text=True).stdout
    tests = json.loads(listing)["tests"]
    unbounded = []
    for test in tests:
        timeouts = [p["value"] for p in test.get("properties", []) if p["name"] == "TIMEOUT"]
        if not timeouts or float(timeouts[0]) <= 0:
            unbounded.append(test["name"])
    for name in unbounded:
        print("no TIMEOUT:", name)
    print(f"{len(tests)} tests, {len(unbounded)} without a TIMEOUT")
    return 1 if unbounded or not tests else 0


if __name__ == "__main__":
    sys.exit(main())
