#!/usr/bin/python3
"""Writes the rows tests/tools/tall_roster.py writes, as far as an .xls worksheet holds them
(65,535 below the header), as a template-format .xls with xlwt: the largest roster an office
keeps in that format.

Usage: xls_roster.py OUT.xls ROWS
"""
import sys

import xlwt

GRADES = "一二三四五六七八九"


def main():
    path, rows = sys.argv[1], min(int(sys.argv[2]), 65535)
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    for column, title in enumerate(["年级", "班号", "姓名", "座号", "考号"]):
        sheet.write(0, column, title)
    for i in range(rows):
        klass = i // 50
        sheet.write(i + 1, 0, GRADES[klass // 20 % 9])
        sheet.write(i + 1, 1, klass % 20 + 1)
        sheet.write(i + 1, 2, "学生" + "甲乙丙丁戊己庚辛壬癸"[i % 10])
        sheet.write(i + 1, 4, str(20240001 + i))
    book.save(path)


main()
