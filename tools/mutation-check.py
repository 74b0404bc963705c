#!/usr/bin/env python3
"""Break the portable report code one small change at a time and see whether
the native unit tests notice.

Run by hand, not in CI:

    tools/mutation-check.py --files 'src/sections/usb/*' --per-file 4 --seed 1

Each change (flip a comparison, move a constant by one, drop a table row,
swap two statements, change a flag bit, empty a returned text) is made in a
copy of the source tree under the build folder (build/mutation by default),
never in the working tree. Only the native unit tests are rebuilt, in that
folder's own build, and run; the copied file is put back after every change,
also on Ctrl-C. A change that does not compile counts as not built, never as
caught. The same seed and options always pick the same changes.

Known equivalent changes (same bytes for every input) are listed in
tools/mutation-equivalents.txt as "path: description  # reason"; they are
counted apart from the survivors.
"""

import argparse
import collections
import fnmatch
import hashlib
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COPIED = ["CMakeLists.txt", "cmake", "src", "tests"]
PORTABLE = ["src/sections/*/*.cpp", "src/sections/*/*.h", "src/common/*.cpp", "src/common/*.h",
            "src/config/*.h"]

COMPARISONS = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}
COMPARISON_RE = re.compile(r"(?<=\s)(<=|>=|==|!=|<|>)(?=\s)")
NUMBER_RE = re.compile(r"(?<![\w.])(0[xX][0-9a-fA-F]+|\d+)([uUlL]*)(?![\w.])")
HEX_RE = re.compile(r"(?<![\w.])0[xX]([0-9a-fA-F]+)([uUlL]*)(?![\w.])")
BOOL_RE = re.compile(r"\b(true|false)\b")
ROW_RE = re.compile(r"\{[^{}]*\},?")
STRING_ITEM_RE = re.compile(r'"(?:[^"\\]|\\.)*",?')
RETURN_START_RE = re.compile(r"^(\s*)return (.+)$")
STRING_FUNCTION_RE = re.compile(r"^(?:static |inline )*std::(string|u16string|wstring) [\w:]+\(")
STATEMENT_RE = re.compile(r"^\s+[^\s{}#/].*;\s*$")


class Mutation:
    def __init__(self, path, line, kind, description, apply):
        self.path = path          # relative to the tree
        self.line = line          # 1-based, first line touched
        self.kind = kind
        self.description = description
        self.apply = apply        # list of lines -> list of lines

    def key(self):
        return "%s: %s" % (self.path, self.description)


def mask_literals(line):
    """The line with string and character literals and a trailing comment
    blanked, so that operators and numbers are looked for in code only."""
    out = []
    i, quote = 0, None
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\" and i + 1 < len(line):
                out.append("  ")
                i += 2
                continue
            out.append(c if c == quote else " ")
            if c == quote:
                quote = None
        elif c in "\"'":
            quote = c
            out.append(c)
        elif line.startswith("//", i):
            out.append(" " * (len(line) - i))
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)


def replace_span(lines, index, start, end, text):
    changed = list(lines)
    line = changed[index]
    changed[index] = line[:start] + text + line[end:]
    return changed


def candidates(path, lines):
    """Every change the operators can make in one file, in file order."""
    found = []
    in_config = path.startswith("src/config/")
    function_returns_text = False
    for index, line in enumerate(lines):
        number = index + 1
        stripped = line.strip()
        if STRING_FUNCTION_RE.match(line):
            function_returns_text = True
        elif line and not line[0].isspace() and line[0] not in "}/#" and "(" in line:
            function_returns_text = False
        if not stripped or stripped.startswith(("//", "#", "*", "/*")):
            continue
        code = mask_literals(line)
        if "static_assert" in code or "template" in code:
            continue

        for m in COMPARISON_RE.finditer(code):
            op = m.group(1)
            new = COMPARISONS[op]
            found.append(Mutation(path, number, "comparison",
                                  "line %d: '%s' -> '%s' (col %d)" % (number, op, new, m.start() + 1),
                                  lambda ls, i=index, s=m.start(), e=m.end(), t=new:
                                  replace_span(ls, i, s, e, t)))

        for m in NUMBER_RE.finditer(code):
            literal, suffix = m.group(1), m.group(2)
            value = int(literal, 0)
            for delta in (1, -1):
                moved = value + delta
                if moved < 0:
                    continue
                text = (hex(moved) if literal.lower().startswith("0x") else str(moved)) + suffix
                found.append(Mutation(path, number, "constant",
                                      "line %d: %s -> %s (col %d)" % (number, literal + suffix, text,
                                                                      m.start() + 1),
                                      lambda ls, i=index, s=m.start(), e=m.end(), t=text:
                                      replace_span(ls, i, s, e, t)))

        for m in HEX_RE.finditer(code):
            value = int(m.group(1), 16)
            if value == 0:
                continue
            low_bit = value & -value
            flipped = value ^ (low_bit << 1 if low_bit << 1 <= value else low_bit)
            text = hex(flipped) + m.group(2)
            found.append(Mutation(path, number, "flag bit",
                                  "line %d: %s -> %s (bit)" % (number, m.group(0), text),
                                  lambda ls, i=index, s=m.start(), e=m.end(), t=text:
                                  replace_span(ls, i, s, e, t)))
        for m in BOOL_RE.finditer(code):
            text = "false" if m.group(1) == "true" else "true"
            found.append(Mutation(path, number, "flag bit",
                                  "line %d: %s -> %s (col %d)" % (number, m.group(1), text,
                                                                  m.start() + 1),
                                  lambda ls, i=index, s=m.start(), e=m.end(), t=text:
                                  replace_span(ls, i, s, e, t)))

        if in_config:
            rows = list(ROW_RE.finditer(code)) if stripped.startswith("{") else []
            items = [] if rows else (list(STRING_ITEM_RE.finditer(line))
                                     if stripped.startswith('"') else [])
            for m in rows + items:
                shown = line[m.start():m.end()].strip().rstrip(",")
                found.append(Mutation(path, number, "table row",
                                      "line %d: row %s dropped" % (number, shown[:60]),
                                      lambda ls, i=index, s=m.start(), e=m.end():
                                      replace_span(ls, i, s, e, "")))

        r = RETURN_START_RE.match(line)
        if r and function_returns_text and r.group(2).rstrip(";").strip() not in (
                "std::string()", '""', "{}"):
            # A return statement may run over a few lines.
            last = index
            while last < min(len(lines) - 1, index + 8) and not lines[last].rstrip().endswith(";"):
                last += 1
            if lines[last].rstrip().endswith(";"):
                found.append(Mutation(path, number, "empty text",
                                      "line %d: return %s -> empty text" % (number,
                                                                           r.group(2)[:50]),
                                      lambda ls, i=index, j=last, ind=r.group(1):
                                      ls[:i] + [ind + "return {};"] + ls[j + 1:]))

        if index + 1 < len(lines):
            nxt = lines[index + 1]
            if (STATEMENT_RE.match(line) and STATEMENT_RE.match(nxt)
                    and len(line) - len(line.lstrip()) == len(nxt) - len(nxt.lstrip())
                    and not stripped.startswith(("return", "case", "break"))
                    and not nxt.strip().startswith(("return", "case", "break"))
                    and line.rstrip() != nxt.rstrip()):
                found.append(Mutation(path, number, "swap",
                                      "line %d: swapped with line %d" % (number, number + 1),
                                      lambda ls, i=index:
                                      ls[:i] + [ls[i + 1], ls[i]] + ls[i + 2:]))
    return found


def sample(path, found, per_file, seed):
    """`per_file` changes of one file, the same for the same seed."""
    digest = hashlib.sha256(("%s:%s" % (seed, path)).encode()).hexdigest()
    rng = random.Random(int(digest[:16], 16))
    # Round robin over the kinds, so that the many constants do not crowd
    # out the rarer changes.
    kinds = collections.OrderedDict()
    for m in found:
        kinds.setdefault(m.kind, []).append(m)
    order = list(kinds)
    rng.shuffle(order)
    for kind in order:
        rng.shuffle(kinds[kind])
    picked = []
    while len(picked) < per_file and any(kinds.values()):
        for kind in order:
            if kinds[kind] and len(picked) < per_file:
                picked.append(kinds[kind].pop())
    return sorted(picked, key=lambda m: (m.line, m.description))


def sync_tree(tree):
    """Make the copy hold exactly the working tree's files (a run that was
    killed leaves no change behind)."""
    wanted = set()
    for top in COPIED:
        source = os.path.join(ROOT, top)
        if os.path.isfile(source):
            wanted.add(top)
            continue
        for folder, dirs, files in os.walk(source):
            dirs[:] = [d for d in dirs if not d.startswith(".")]
            for name in files:
                wanted.add(os.path.relpath(os.path.join(folder, name), ROOT))
    for rel in sorted(wanted):
        src, dst = os.path.join(ROOT, rel), os.path.join(tree, rel)
        if os.path.exists(dst):
            with open(src, "rb") as a, open(dst, "rb") as b:
                if a.read() == b.read():
                    continue
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copyfile(src, dst)
    for folder, _, files in os.walk(tree, topdown=False):
        for name in files:
            rel = os.path.relpath(os.path.join(folder, name), tree)
            if rel not in wanted:
                os.remove(os.path.join(folder, name))


def run(command, cwd, timeout, log):
    """Return code of `command`, or None when it ran past `timeout`."""
    with open(log, "wb") as out:
        process = subprocess.Popen(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            return None
        except BaseException:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            raise


def load_equivalents(path):
    known = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as listing:
            for line in listing:
                line = line.rstrip("\n")
                if not line.strip() or line.startswith("#"):
                    continue
                key, _, reason = line.partition("  # ")
                known[key.strip()] = reason.strip()
    return known


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--files", action="append",
                        help="glob of files relative to the repository (repeatable); "
                             "default: the portable code of src/sections, src/common, src/config")
    parser.add_argument("--per-file", type=int, default=5, help="changes per file (default 5)")
    parser.add_argument("--seed", default="1", help="picks the sample (default 1)")
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build", "mutation"))
    parser.add_argument("-j", "--jobs", type=int, default=3)
    parser.add_argument("--test-timeout", type=int, default=60,
                        help="seconds one test run may take; longer counts as caught")
    parser.add_argument("--gtest-filter", default="",
                        help="run only these unit tests (gtest filter)")
    parser.add_argument("--list", action="store_true", help="print the sample and stop")
    parser.add_argument("--keys",
                        help="run only the sampled changes named in this file, one "
                             "'path: description' a line (e.g. the survivors of a run)")
    parser.add_argument("--equivalents",
                        default=os.path.join(ROOT, "tools", "mutation-equivalents.txt"))
    args = parser.parse_args()

    patterns = args.files or PORTABLE
    files = []
    for top in ("src/sections", "src/common", "src/config"):
        for folder, _, names in os.walk(os.path.join(ROOT, top)):
            for name in names:
                rel = os.path.relpath(os.path.join(folder, name), ROOT)
                if any(fnmatch.fnmatch(rel, p) for p in patterns) and rel.endswith((".cpp", ".h")):
                    files.append(rel)
    files.sort()
    plan = []
    for rel in files:
        with open(os.path.join(ROOT, rel), encoding="utf-8") as source:
            lines = source.read().split("\n")
        plan.extend(sample(rel, candidates(rel, lines), args.per_file, args.seed))
    if args.keys:
        with open(args.keys, encoding="utf-8") as listing:
            wanted = {line.strip() for line in listing if line.strip()}
        plan = [m for m in plan if m.key() in wanted]
    if args.list:
        for m in plan:
            print("%s:%d: %s  [%s]" % (m.path, m.line, m.description, m.kind))
        print("%d changes in %d files" % (len(plan), len(files)))
        return 0

    tree = os.path.join(args.build_dir, "tree")
    build = os.path.join(args.build_dir, "build")
    logs = os.path.join(args.build_dir, "logs")
    work = os.path.join(args.build_dir, "run")
    for folder in (tree, build, logs, work):
        os.makedirs(folder, exist_ok=True)
    sync_tree(tree)

    # No optimisation and no debug information, and lld when there is one:
    # each change rebuilds and links fast.
    configure = ["cmake", "-S", tree, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=None"]
    if shutil.which("ld.lld"):
        configure.append("-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld")
    if run(configure, ROOT, 600, os.path.join(logs, "configure.log")) != 0:
        print("configure failed, see %s" % os.path.join(logs, "configure.log"))
        return 2
    build_command = ["cmake", "--build", build, "-j%d" % args.jobs, "--target", "unit_tests"]
    test_command = [os.path.join(build, "tests", "unit_tests"), "--gtest_brief=1"]
    if args.gtest_filter:
        test_command.append("--gtest_filter=" + args.gtest_filter)

    started = time.time()
    if run(build_command, ROOT, 3600, os.path.join(logs, "baseline-build.log")) != 0:
        print("the unchanged tree does not build, see %s" % os.path.join(logs, "baseline-build.log"))
        return 2
    if run(test_command, work, args.test_timeout, os.path.join(logs, "baseline-test.log")) != 0:
        print("the unchanged tests fail, see %s" % os.path.join(logs, "baseline-test.log"))
        return 2

    # SIGTERM ends the run like Ctrl-C, through the restoring finally below.
    def stop(signum, frame):
        raise KeyboardInterrupt
    signal.signal(signal.SIGTERM, stop)

    equivalents = load_equivalents(args.equivalents)
    totals = collections.OrderedDict()
    survivors = []
    print("%d changes in %d files, seed %s, %d per file" % (len(plan), len(files), args.seed,
                                                           args.per_file))
    sys.stdout.flush()
    try:
        for number, m in enumerate(plan, 1):
            folder = os.path.dirname(m.path)
            counts = totals.setdefault(folder, collections.Counter())
            target = os.path.join(tree, m.path)
            with open(target, encoding="utf-8") as source:
                original = source.read()
            try:
                with open(target, "w", encoding="utf-8") as changed:
                    changed.write("\n".join(m.apply(original.split("\n"))))
                built = run(build_command, ROOT, 1800, os.path.join(logs, "build.log")) == 0
                if not built:
                    outcome = "not built"
                else:
                    code = run(test_command, work, args.test_timeout,
                               os.path.join(logs, "test.log"))
                    outcome = "caught" if code != 0 else "survived"
            finally:
                with open(target, "w", encoding="utf-8") as restored:
                    restored.write(original)
            if outcome == "survived" and m.key() in equivalents:
                outcome = "equivalent"
            counts["made"] += 1
            counts[outcome] += 1
            if outcome == "survived":
                survivors.append(m)
            print("[%d/%d] %s: %s:%d: %s" % (number, len(plan), outcome, m.path, m.line,
                                            m.description))
            sys.stdout.flush()
    except KeyboardInterrupt:
        print("\nstopped; the copied tree is restored")
    finally:
        sync_tree(tree)

    print("\nSurvivors:")
    for m in survivors:
        print("  %s:%d: %s  [%s]" % (m.path, m.line, m.description, m.kind))
    with open(os.path.join(args.build_dir, "survivors.txt"), "w", encoding="utf-8") as listing:
        for m in survivors:
            listing.write(m.key() + "\n")
    if not survivors:
        print("  none")
    print("\n%-40s %5s %7s %10s %9s %9s" % ("folder", "made", "caught", "equivalent", "not built",
                                            "survived"))
    for folder, c in totals.items():
        print("%-40s %5d %7d %10d %9d %9d" % (folder, c["made"], c["caught"], c["equivalent"],
                                              c["not built"], c["survived"]))
    print("%.0f s" % (time.time() - started))
    return 1 if survivors else 0


if __name__ == "__main__":
    sys.exit(main())
