#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes, as .xlsx with openpyxl, the rota's workbooks no operator meant: a teacher list whose
监考上限 is a formula openpyxl stores without a result, and a teacher list of ROWS teachers (taller
than an .xls worksheet holds).

Usage: duty_hostile_lists.py OUTDIR ROWS
"""
import os
import sys

import openpyxl


def formula_cap(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.append(["姓名", "学科", "任教班级", "监考上限"])
    sheet.append(["张老师", "语文", None, "=1+1"])
    book.save(path)


def tall_list(path, rows):
    book = openpyxl.Workbook(write_only=True)
    sheet = book.create_sheet()
    sheet.append(["姓名"])
    for i in range(rows):
        sheet.append(["教师" + str(i + 1).translate(str.maketrans("0123456789", "零一二三四五六七八九"))])
    book.save(path)


out, rows = sys.argv[1], int(sys.argv[2])
formula_cap(os.path.join(out, "公式上限.xlsx"))
tall_list(os.path.join(out, "长名单.xlsx"), rows)
