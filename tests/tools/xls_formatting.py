#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what xlrd (formatting_info=True) reads from an .xls, as JSON, for the C++ tests.

Page setup is not parsed by xlrd, so those records are read here from the sheet substreams
that xlrd located (its compound-file reader and BOUNDSHEET offsets).
"""
import json
import struct
import sys

import xlrd
import xlrd.compdoc

SETUP, HCENTER, FOOTER, EOF = 0x00A1, 0x0083, 0x0015, 0x000A
MARGINS = {0x26: "left", 0x27: "right", 0x28: "top", 0x29: "bottom"}


def colour(book, index):
    rgb = book.colour_map.get(index)
    return list(rgb) if rgb else None


def page_setup(stream, offset):
    page = {}
    pos = offset
    while pos + 4 <= len(stream):
        rid, size = struct.unpack_from("<HH", stream, pos)
        body = stream[pos + 4:pos + 4 + size]
        pos += 4 + size
        if rid == EOF:
            break
        if rid in MARGINS:
            page[MARGINS[rid]] = struct.unpack("<d", body)[0]
        elif rid == HCENTER:
            page["hcenter"] = struct.unpack("<H", body)[0]
        elif rid == FOOTER and size:
            cch, flags = struct.unpack_from("<HB", body)
            raw = body[3:]
            page["footer"] = raw.decode("utf-16-le" if flags & 1 else "latin-1")[:cch]
        elif rid == SETUP:
            paper, _, _, _, _, grbit = struct.unpack_from("<6H", body)
            header_margin, footer_margin = struct.unpack_from("<dd", body, 16)
            page.update(paper=paper, portrait=bool(grbit & 2), no_pls=bool(grbit & 4),
                        no_orient=bool(grbit & 0x40), footer_margin=footer_margin,
                        header_margin=header_margin)
    return page


def cell_format(book, xf_index):
    xf = book.xf_list[xf_index]
    font = book.font_list[xf.font_index]
    border = xf.border
    return {
        "font": font.name, "height": font.height, "font_colour": colour(book, font.colour_index),
        "font_colour_index": font.colour_index, "bold": font.bold,
        "halign": xf.alignment.hor_align, "valign": xf.alignment.vert_align,
        "wrap": xf.alignment.text_wrapped,
        "lines": [border.left_line_style, border.right_line_style, border.top_line_style,
                  border.bottom_line_style],
        "fill": xf.background.fill_pattern,
        "fill_colour": colour(book, xf.background.pattern_colour_index),
    }


def main(path):
    book = xlrd.open_workbook(path, formatting_info=True)
    with open(path, "rb") as f:
        stream = xlrd.compdoc.CompDoc(f.read()).get_named_stream("Workbook")
    out = {"sheets": [], "xf_count": len(book.xf_list), "font_count": len(book.font_list)}
    for index, sheet in enumerate(book.sheets()):
        cells = {}
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                entry = cell_format(book, cell.xf_index)
                entry["text"] = cell.value
                cells[xlrd.cellname(r, c)] = entry
        out["sheets"].append({
            "name": sheet.name,
            "selected": sheet.sheet_selected,
            "visible": sheet.sheet_visible,
            "cells": cells,
            "merges": [[rlo, rhi, clo, chi] for rlo, rhi, clo, chi in sheet.merged_cells],
            "rows": {str(r): {"height": info.height, "custom": not info.has_default_height}
                     for r, info in sheet.rowinfo_map.items()},
            "cols": {str(c): info.width for c, info in sheet.colinfo_map.items()},
            "defcolwidth": sheet.defcolwidth,
            "notes": {xlrd.cellname(r, c): {"text": note.text, "author": note.author}
                      for (r, c), note in sheet.cell_note_map.items()},
            "page": page_setup(stream, book._sh_abs_posn[index]),
        })
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
