"""The PE files the oracles compare: each FILE argument, and the .dll and
.exe files of each FOLDER argument, in name order."""
import glob
import os


def corpus(arguments):
    files = []
    for argument in arguments:
        if os.path.isdir(argument):
            for pattern in ("*.dll", "*.exe"):
                files.extend(sorted(glob.glob(os.path.join(argument, pattern))))
        elif os.path.isfile(argument):
            files.append(argument)
    return files
