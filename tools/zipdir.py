#!/usr/bin/env python3
"""Zips a folder, its name as the zip's top folder, with every name in UTF-8
and flagged so (general purpose bit 11), which Windows' own unzipping needs to
show a Russian name; Info-ZIP's zip stores such names unflagged.

usage: zipdir.py ARCHIVE.zip FOLDER
"""

import os
import sys
import zipfile

archive, folder = sys.argv[1], sys.argv[2]
parent = os.path.dirname(os.path.abspath(folder))
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as out:
    for top, folders, files in os.walk(folder):
        folders.sort()
        for name in [top] + [os.path.join(top, f) for f in sorted(files)]:
            out.write(name, os.path.relpath(os.path.abspath(name), parent))
