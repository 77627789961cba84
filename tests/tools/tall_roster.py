#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a roster of ROWS students below the header, 50 to a class, 20 classes to a grade
(grades 一 to 九, then 一 again), exam numbers 20240001 upwards, no seats (the column is optional):
as .xlsx with xlsxwriter (taller than an .xls worksheet holds), or, for OUT.xls, with xlwt as far
as an .xls worksheet holds (65,535 rows below the header).

Usage: tall_roster.py OUT.xlsx|OUT.xls ROWS
"""
import sys

GRADES = "一二三四五六七八九"
HEADER = ["年级", "班号", "姓名", "座号", "考号"]


def student(i):
    """The cells of student i by column: grade, class number, name, exam number."""
    klass = i // 50
    return {0: GRADES[klass // 20 % 9], 1: klass % 20 + 1,
            2: "学生" + "甲乙丙丁戊己庚辛壬癸"[i % 10], 4: str(20240001 + i)}


def write_xlsx(path, rows):
    import xlsxwriter

    book = xlsxwriter.Workbook(path)
    sheet = book.add_worksheet("名册")
    sheet.write_row(0, 0, HEADER)
    for i in range(rows):
        for column, value in student(i).items():
            if isinstance(value, int):
                sheet.write_number(i + 1, column, value)
            else:
                sheet.write_string(i + 1, column, value)
    book.close()


def write_xls(path, rows):
    import xlwt

    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    for column, title in enumerate(HEADER):
        sheet.write(0, column, title)
    for i in range(min(rows, 65535)):
        for column, value in student(i).items():
            sheet.write(i + 1, column, value)
    book.save(path)


def main():
    path, rows = sys.argv[1], int(sys.argv[2])
    (write_xls if path.endswith(".xls") else write_xlsx)(path, rows)


main()
