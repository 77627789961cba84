# SPDX-License-Identifier: GPL-3.0-or-later
"""Dumps a label workbook as xlrd reads it, plus the page-setup records, as JSON on stdout.

Usage: label_xls_dump.py WORKBOOK.xls

Per sheet: name, every cell with a record (text, font name and size, wrap, horizontal alignment,
left/right/top/bottom line styles as BIFF codes 0 none, 1 thin, 2 medium), merges in A1 form,
row heights and column widths, and the page setup (paper, portrait, margins and footer
margin in points, horizontal centring, footer text, whether the sheet is fitted to pages
with the pages across and down, 0 meaning as many as needed, and the rows printed on every page
as "first-last" from 1, read through xlrd's Print_Titles name). xlrd reads no page setup, so those records
are walked here straight from the compound file's Workbook stream.
"""
import json
import struct
import sys

import xlrd
from xlrd import compdoc


def cell_name(row, col):
    return xlrd.colname(col) + str(row + 1)


def page_setups(path):
    with open(path, "rb") as f:
        doc = compdoc.CompDoc(f.read())
    stream = doc.get_named_stream("Workbook")
    setups, current, pos = [], None, 0
    while pos + 4 <= len(stream):
        code, size = struct.unpack_from("<HH", stream, pos)
        body = stream[pos + 4 : pos + 4 + size]
        pos += 4 + size
        if code == 0x0809:
            current = None
            if struct.unpack_from("<H", body, 2)[0] == 0x0010:
                current = {"hcenter": 0, "footer": "", "fitToPages": 0}
                setups.append(current)
        elif current is None:
            continue
        elif code == 0x00A1:
            paper, grbit = struct.unpack_from("<H", body, 0)[0], struct.unpack_from("<H", body, 10)[0]
            current["paper"] = paper
            current["portrait"] = (grbit >> 1) & 1
            current["noPrinterSettings"] = (grbit >> 2) & 1
            current["footerMargin"] = round(struct.unpack_from("<d", body, 24)[0] * 72, 3)
            current["fitWide"], current["fitTall"] = struct.unpack_from("<HH", body, 6)
        elif code == 0x0081:
            current["fitToPages"] = (struct.unpack_from("<H", body, 0)[0] >> 8) & 1
        elif code in (0x0026, 0x0027, 0x0028, 0x0029):
            side = {0x26: "left", 0x27: "right", 0x28: "top", 0x29: "bottom"}[code]
            current[side] = round(struct.unpack_from("<d", body, 0)[0] * 72, 3)
        elif code == 0x0083:
            current["hcenter"] = struct.unpack_from("<H", body, 0)[0]
        elif code == 0x0015 and size > 0:
            count, flags = struct.unpack_from("<HB", body, 0)
            raw = body[3:]
            current["footer"] = (
                raw[: 2 * count].decode("utf-16-le") if flags & 1 else raw[:count].decode("latin-1")
            )
    return setups


def dump(path):
    book = xlrd.open_workbook(path, formatting_info=True)
    sheets = []
    for index, (sheet, page) in enumerate(zip(book.sheets(), page_setups(path))):
        titles = book.name_and_scope_map.get(("print_titles", index))
        if titles is not None:
            _, first, end, _, _ = titles.area2d()
            page["titleRows"] = "%d-%d" % (first + 1, end)
        cells = {}
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                xf_index = sheet.cell_xf_index(r, c)
                cell = sheet.cell(r, c)
                if xf_index < 0:
                    continue  # no record: padding of xlrd's grid
                xf = book.xf_list[xf_index]
                font = book.font_list[xf.font_index]
                b = xf.border
                cells[cell_name(r, c)] = {
                    "text": cell.value if cell.ctype == xlrd.XL_CELL_TEXT else "",
                    "font": font.name,
                    "size": font.height / 20,
                    "wrap": xf.alignment.text_wrapped,
                    "halign": xf.alignment.hor_align,
                    "lines": [b.left_line_style, b.right_line_style, b.top_line_style,
                              b.bottom_line_style],
                }
        sheets.append({
            "name": sheet.name,
            "cells": cells,
            "merges": [cell_name(r0, c0) + ":" + cell_name(r1 - 1, c1 - 1)
                       for r0, r1, c0, c1 in sheet.merged_cells],
            "rowHeights": {str(r + 1): info.height / 20 for r, info in sheet.rowinfo_map.items()},
            "columnWidths": {xlrd.colname(c): info.width / 256
                             for c, info in sheet.colinfo_map.items()},
            "page": page,
        })
    return {"sheets": sheets}


if __name__ == "__main__":
    json.dump(dump(sys.argv[1]), sys.stdout, ensure_ascii=False)
