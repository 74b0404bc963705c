#!/usr/bin/env python3
"""Compares the debug-directory text of real PE files with python3-pefile's
reading of the same files: entry count, type, time stamp, characteristics,
versions, size, RVA, file offset, and the CodeView signature, age and path.

Usage: debug_directory_oracle.py TOOL FILE_OR_FOLDER...
"""
import re
import subprocess
import sys

import pefile

from pe_corpus import corpus


def our_entries(text):
    """The entries our text prints, as dictionaries of the fields it shows."""
    if not text:
        return None
    count = int(re.match(r"\* Number of entries in debug directory: (\d+) \n\r\n", text).group(1))
    entries = []
    for block in text.split("\n* Debug directory entry ")[1:]:
        entry = {}
        m = re.search(r"Type: (\d+) \( ([^)]*) \) \n\r\n", block)
        if block.split("\r\n", 1)[1].startswith("Type: Unknown.\n"):
            entry["type"] = 0
        else:
            entry["type"] = int(m.group(1))
            m = re.search(r"TimeStamp: ([0-9a-f]{8})  Characteristics: ([0-9a-f]+)  "
                          r"MajorVer: (\d+)  MinorVer: (\d+) \n\r\n", block)
            entry["stamp"] = int(m.group(1), 16)
            entry["characteristics"] = int(m.group(2), 16)
            entry["major"] = int(m.group(3))
            entry["minor"] = int(m.group(4))
            m = re.search(r"Size: (\d+)  RVA: ([0-9a-f]{8})  FileOffset: ([0-9a-f]{8})  \n\r\n",
                          block)
            entry["size"] = int(m.group(1))
            entry["rva"] = int(m.group(2), 16)
            entry["offset"] = int(m.group(3), 16)
            m = re.search(r"CodeView format: RSDS \n\r\nSignature: \{([0-9a-f-]+)\}  Age: (\d+)  "
                          r"\n\r\nPdbFile: (.*) \n\r\n", block)
            if m:
                entry["codeview"] = ("RSDS", m.group(1), int(m.group(2)), m.group(3))
            m = re.search(r"CodeView format: NB10 \n\r\nSignature: ([0-9a-f]{8})  Age: (\d+)  "
                          r"\n\r\nPDB File: (.*) \n\r\n", block)
            if m:
                entry["codeview"] = ("NB10", m.group(1), int(m.group(2)), m.group(3))
        entries.append(entry)
    assert len(entries) == count, "count line and entries differ"
    return entries


def pefile_entries(path):
    pe = pefile.PE(path, fast_load=True)
    if pe.FILE_HEADER is None:
        return None
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_DEBUG"]])
    if not hasattr(pe, "DIRECTORY_ENTRY_DEBUG"):
        return None
    entries = []
    for debug in pe.DIRECTORY_ENTRY_DEBUG:
        s = debug.struct
        if s.Type == 0:
            entries.append({"type": 0})
            continue
        entry = {"type": s.Type, "stamp": s.TimeDateStamp, "characteristics": s.Characteristics,
                 "major": s.MajorVersion, "minor": s.MinorVersion, "size": s.SizeOfData,
                 "rva": s.AddressOfRawData, "offset": s.PointerToRawData}
        cv = debug.entry
        if s.Type == 2 and cv is not None:
            path = cv.PdbFileName.split(b"\0", 1)[0].decode("latin-1")
            if cv.CvSignature == b"RSDS" and s.SizeOfData >= 28:
                guid = "%08x-%04x-%04x-%02x%02x-%s" % (
                    cv.Signature_Data1, cv.Signature_Data2, cv.Signature_Data3,
                    cv.Signature_Data4, cv.Signature_Data5, cv.Signature_Data6.hex())
                entry["codeview"] = ("RSDS", guid, cv.Age, path)
            elif cv.CvSignature == b"NB10" and s.SizeOfData >= 20:
                entry["codeview"] = ("NB10", "%08x" % cv.Signature, cv.Age, path)
        entries.append(entry)
    return entries


def main():
    tool, arguments = sys.argv[1], sys.argv[2:]
    files = corpus(arguments)
    output = subprocess.run([tool] + files, check=True, capture_output=True).stdout
    texts = {}
    for part in output.decode("latin-1").split("== ")[1:]:
        path, text = part.split("\n", 1)
        texts[path] = text
    failures = 0
    with_directory = 0
    with_codeview = 0
    for path in files:
        ours = our_entries(texts[path])
        theirs = pefile_entries(path)
        if ours is not None:
            with_directory += 1
            with_codeview += any("codeview" in e for e in ours)
        if ours != theirs:
            failures += 1
            print("MISMATCH %s\n  ours:   %s\n  pefile: %s" % (path, ours, theirs))
    print("%d files, %d with a debug directory, %d with a CodeView record"
          % (len(files), with_directory, with_codeview))
    if with_codeview == 0:
        print("the corpus holds no CodeView record")
        failures += 1
    print("%d passed, %d failed" % (len(files) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
