#!/usr/bin/python3
"""Writes a roster taller than an .xls worksheet holds as .xlsx with xlsxwriter: ROWS students
below the header, 50 to a class, 20 classes to a grade (grades 一 to 九, then 一 again), exam
numbers 20240001 upwards, no seats (the column is optional).

Usage: tall_roster.py OUT.xlsx ROWS
"""
import sys

import xlsxwriter

GRADES = "一二三四五六七八九"


def main():
    path, rows = sys.argv[1], int(sys.argv[2])
    book = xlsxwriter.Workbook(path)
    sheet = book.add_worksheet("名册")
    sheet.write_row(0, 0, ["年级", "班号", "姓名", "座号", "考号"])
    for i in range(rows):
        klass = i // 50
        sheet.write_string(i + 1, 0, GRADES[klass // 20 % 9])
        sheet.write_number(i + 1, 1, klass % 20 + 1)
        sheet.write_string(i + 1, 2, "学生" + "甲乙丙丁戊己庚辛壬癸"[i % 10])
        sheet.write_string(i + 1, 4, str(20240001 + i))
    book.close()


main()
