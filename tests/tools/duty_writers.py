#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a timetable and a teacher list as .xlsx with openpyxl, the way an office fills them in:
dates as spreadsheet dates, times as spreadsheet times, some typed as text; lists separated by
the separators people type.

Usage: duty_writers.py OUTDIR
"""
import datetime
import os
import sys

import openpyxl


def timetable(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.append(["场次", "日期", "开始", "结束", "一", "二"])
    sheet.append([1, datetime.date(2027, 1, 12), datetime.time(8, 0), datetime.time(9, 30), "语文", "数学"])
    sheet.append([2, "2027/1/12", "10:00", "11:30", "数学", None])
    sheet.append([3, "2027-01-13", datetime.time(14, 30), "16:00", None, "英语"])
    for row in range(2, 5):
        sheet.cell(row, 2).number_format = "yyyy-mm-dd"
        sheet.cell(row, 3).number_format = "hh:mm"
        sheet.cell(row, 4).number_format = "hh:mm"
    book.save(path)


def teachers(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.append(["监考上限", "姓名", "任教班级", "学科", "不监考场次", "不监考科目"])
    sheet.append([3, "张伟", "一(1)班，一（2）班", "语文", "1、3", None])
    sheet.append([None, "王芳", "二(1)班", "数学/英语", 2, "体育"])
    sheet.append(["", "李娜", None, None, None, None])
    book.save(path)


out = sys.argv[1]
timetable(os.path.join(out, "场次.xlsx"))
teachers(os.path.join(out, "教师.xlsx"))
