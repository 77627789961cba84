#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the non-empty cells of every worksheet of an .xls file, as xlrd reads them, as JSON:
[{"name": sheet name, "cells": [[row, col, "s", text] or [row, col, "n", number], ...]}, ...]."""
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1])
sheets = []
for sheet in book.sheets():
    cells = []
    for row in range(sheet.nrows):
        for col, cell in enumerate(sheet.row(row)):
            if cell.ctype == xlrd.XL_CELL_TEXT and cell.value != "":
                cells.append([row, col, "s", cell.value])
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                cells.append([row, col, "n", cell.value])
    sheets.append({"name": sheet.name, "cells": cells})
json.dump(sheets, sys.stdout, ensure_ascii=False)
