#!/usr/bin/env python3
"""Compares where the version-resource walk finds the version resource of
real PE files (type RT_VERSION, name 1, the first language in directory
order) with python3-pefile's reading of the same resource directory: the
resource's file offset and size, and the file version of its fixed block,
also as the faulting-module description prints it.

Usage: version_resource_oracle.py TOOL FILE_OR_FOLDER...
"""
import subprocess
import sys

import pefile

from pe_corpus import corpus

RT_VERSION = pefile.RESOURCE_TYPE["RT_VERSION"]


def ours(lines):
    """The walk's resource (offset, size) or None, its fixed version, the described one."""
    found, fixed, described = None, None, None
    for line in lines:
        word, _, rest = line.partition(" ")
        if word == "resource":
            offset, size = rest.split()
            found = (int(offset), int(size))
        elif word == "fixed":
            fixed = rest
        elif word == "described":
            described = rest
    return found, fixed, described


def first(entries, wanted):
    for entry in entries:
        if entry.id == wanted and hasattr(entry, "directory"):
            return entry
    return None


def theirs(path):
    """pefile's (offset, size) of the same resource, and its fixed file version."""
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(
        directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return None, None
    version_type = first(pe.DIRECTORY_ENTRY_RESOURCE.entries, RT_VERSION)
    if version_type is None:
        return None, None
    name = first(version_type.directory.entries, 1)
    if name is None or not name.directory.entries:
        return None, None
    language = name.directory.entries[0]
    if not hasattr(language, "data"):
        return None, None
    data = language.data.struct
    found = (pe.get_offset_from_rva(data.OffsetToData), data.Size)
    fixed = None
    # pefile reads the version information of the first name's languages in
    # order: its first block is this resource's when name 1 comes first.
    if version_type.directory.entries[0] is name and getattr(pe, "VS_FIXEDFILEINFO", None):
        info = pe.VS_FIXEDFILEINFO[0]
        fixed = "%d.%d.%d.%d" % (info.FileVersionMS >> 16, info.FileVersionMS & 0xFFFF,
                                 info.FileVersionLS >> 16, info.FileVersionLS & 0xFFFF)
    return found, fixed


def main():
    tool, arguments = sys.argv[1], sys.argv[2:]
    files = corpus(arguments)
    output = subprocess.run([tool] + files, check=True, capture_output=True).stdout
    lines = {}
    for part in output.decode("latin-1").split("== ")[1:]:
        path, text = part.split("\n", 1)
        lines[path] = text.splitlines()
    failures = 0
    with_resource = 0
    with_version = 0
    described = 0
    for path in files:
        our_found, our_fixed, our_described = ours(lines[path])
        their_found, their_fixed = theirs(path)
        with_resource += our_found is not None
        with_version += our_fixed is not None
        described += our_described is not None
        problems = []
        if our_found != their_found:
            problems.append("resource: ours %s, pefile %s" % (our_found, their_found))
        if our_fixed != their_fixed:
            problems.append("version: ours %s, pefile %s" % (our_fixed, their_fixed))
        if our_described is not None and our_described != our_fixed:
            problems.append("described %s, the resource says %s" % (our_described, our_fixed))
        if problems:
            failures += 1
            print("MISMATCH %s\n  %s" % (path, "\n  ".join(problems)))
    print("%d files, %d with a version resource, %d with a file version, %d described with it"
          % (len(files), with_resource, with_version, described))
    if with_version == 0 or described == 0:
        print("the corpus holds no version a description prints")
        failures += 1
    print("%d passed, %d failed" % (len(files) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
