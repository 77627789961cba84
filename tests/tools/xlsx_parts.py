#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the parts of an .xlsx (a zip) whose names match a regular expression, each after a
line "== name", so a test can look for what LibreOffice wrote (comments, styles, page setup).
With "text" as third argument, prints each part's character data instead of its XML (a
comment's text comes out whole even where LibreOffice split it into runs).

Usage: xlsx_parts.py WORKBOOK.xlsx REGEX [text]
"""
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

as_text = len(sys.argv) > 3 and sys.argv[3] == "text"
with zipfile.ZipFile(sys.argv[1]) as z:
    for name in sorted(z.namelist()):
        if re.fullmatch(sys.argv[2], name):
            print("== " + name)
            data = z.read(name)
            print("".join(ET.fromstring(data).itertext()) if as_text else data.decode("utf-8"))
