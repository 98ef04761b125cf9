#!/usr/bin/env python3
"""Checks the Windows zip as Windows' own unzipping reads it: every name that
is not plain ASCII is flagged as UTF-8 (general purpose bit 11), and every
text file starts with a UTF-8 byte order mark and ends its lines with CR LF.

usage: check_zip.py ARCHIVE.zip
"""

import sys
import zipfile

UTF8_FLAG = 0x800
BOM = b"\xef\xbb\xbf"

faults = []
with zipfile.ZipFile(sys.argv[1]) as archive:
    entries = archive.infolist()
    for entry in entries:
        if not entry.filename.isascii() and not entry.flag_bits & UTF8_FLAG:
            faults.append(f"{entry.filename}: a non-ASCII name without the UTF-8 flag")
        if entry.filename.endswith(".txt"):
            data = archive.read(entry)
            if not data.startswith(BOM):
                faults.append(f"{entry.filename}: no UTF-8 byte order mark")
            if data.count(b"\n") != data.count(b"\r\n"):
                faults.append(f"{entry.filename}: a line not ended by CR LF")
    if not any(e.filename.endswith("/ПРОЧТИ.txt") for e in entries):
        faults.append("no ПРОЧТИ.txt, or its name is not read as UTF-8")

for fault in faults:
    print("FAIL " + fault)
print(f"zip: {len(entries)} entries checked, {len(faults)} faults")
sys.exit(1 if faults else 0)
