#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the manual page breaks of every sheet of an .xls file as xlrd reads them: one line
"sheet-name row row ..." (0-based rows that start a page) per sheet that has any."""
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
for sheet in book.sheets():
    if sheet.horizontal_page_breaks:
        print(sheet.name, *[row for row, _, _ in sheet.horizontal_page_breaks])
