#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints every sheet's print titles of an .xls file as xlrd reads the built-in names:
one line "sheet-name first-row last-row first-col last-col" (0-based, last exclusive) per name."""
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1])
for name in book.name_obj_list:
    if name.name != "Print_Titles":
        continue
    for ref in name.result.value:
        sheet, _, rlo, rhi, clo, chi = ref.coords
        print(book.sheet_by_index(sheet).name, rlo, rhi, clo, chi)
