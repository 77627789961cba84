# SPDX-License-Identifier: GPL-3.0-or-later
"""Dumps the cell texts and merges of an .xlsx (as LibreOffice saved it) as JSON on stdout.

Usage: label_xlsx_texts.py WORKBOOK.xlsx

Output: {"sheets": [{"name": ..., "texts": {"A1": ...}, "merges": ["A1:D1", ...]}]}, sheets in
workbook order, blank cells left out. Only the standard library is used.
"""
import json
import sys
import zipfile
import xml.etree.ElementTree as ET

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
REL = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"
PKG_REL = "{http://schemas.openxmlformats.org/package/2006/relationships}"


def text_of(element):
    return "".join(t.text or "" for t in element.iter(MAIN + "t"))


def dump(path):
    with zipfile.ZipFile(path) as z:
        shared = []
        if "xl/sharedStrings.xml" in z.namelist():
            shared = [text_of(si) for si in ET.fromstring(z.read("xl/sharedStrings.xml"))]
        targets = {r.get("Id"): r.get("Target")
                   for r in ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))
                   .iter(PKG_REL + "Relationship")}
        sheets = []
        for s in ET.fromstring(z.read("xl/workbook.xml")).iter(MAIN + "sheet"):
            target = targets[s.get(REL + "id")].lstrip("/")
            root = ET.fromstring(z.read(target if target.startswith("xl/") else "xl/" + target))
            texts = {}
            for c in root.iter(MAIN + "c"):
                kind, value = c.get("t"), c.find(MAIN + "v")
                if kind == "s" and value is not None:
                    texts[c.get("r")] = shared[int(value.text)]
                elif kind == "inlineStr":
                    texts[c.get("r")] = text_of(c)
                elif value is not None:
                    texts[c.get("r")] = value.text
            sheets.append({
                "name": s.get("name"),
                "texts": {k: v for k, v in texts.items() if v != ""},
                "merges": [m.get("ref") for m in root.iter(MAIN + "mergeCell")],
            })
    return {"sheets": sheets}


if __name__ == "__main__":
    json.dump(dump(sys.argv[1]), sys.stdout, ensure_ascii=False)
