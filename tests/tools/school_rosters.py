#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes rosters the way schools keep them, with openpyxl and xlsxwriter:

  title.xlsx   (openpyxl) a title row merged over the header in row 2, columns shuffled with
               extra columns (序号, 性别, 身份证号, 电话), 学生姓名 / 行政班 / 准考证号, classes
               高一(1)班 and 高一（2）班, dirty cells: leading tabs, no-break and ideographic
               spaces at the ends, a seat "16.0", a name with a space inside, an empty row.
  sheets.xlsx  (xlsxwriter) three sheets 高一(1)班, 高一(2)班, 高一(3)班 of 姓名, 性别, 座位号;
               no class column: each sheet's name is its class.
  mixed.xlsx   (openpyxl) one sheet of 班级, 姓名: 初一(1)班, 高一(1)班, 初一3班, 高一(03)班.
  template.xlsx (openpyxl) the template's five columns.

Usage: school_rosters.py OUTDIR
"""
import os
import sys

import openpyxl
import xlsxwriter

SURNAMES = ["张", "王", "李", "赵", "刘", "陈", "欧阳", "司马"]
GIVEN = ["伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "洋", "艳", "勇", "军", "杰"]


def name(i):
    return SURNAMES[i % 8] + GIVEN[i % 13] + GIVEN[(i // 13) % 13]


def write_title(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "学生名单"
    sheet.append(["2026届高一年级学生名单"])
    sheet.merge_cells("A1:G1")
    sheet.append(["序号", "性别", "学生姓名", "身份证号", "行政班", "准考证号", "电话", "座位号"])
    for i in range(40):
        student = name(i)
        if i == 3:
            student = "\t" + student + "\u00a0"
        if i == 5:
            student = "\u3000" + student[0] + " " + student[1:]
        klass = "高一(1)班" if i < 20 else "高一（2）班"
        seat = "16.0" if i == 7 else i % 20 + 1
        sheet.append([i + 1, "男" if i % 2 else "女", student, "11010120100101%04d" % i, klass,
                      "2026%04d" % (i + 1), "1380000%04d" % i, seat])
        if i == 9:
            sheet.append([])
    book.save(path)


def write_sheets(path):
    book = xlsxwriter.Workbook(path)
    for c in range(1, 4):
        sheet = book.add_worksheet("高一(%d)班" % c)
        sheet.write_row(0, 0, ["姓名", "性别", "座位号"])
        for i in range(10 + c):
            sheet.write_row(i + 1, 0, [name(c * 50 + i), "男", i + 1])
    book.close()


def write_mixed(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.append(["班级", "姓名"])
    classes = ["初一(1)班", "高一(1)班", "初一3班", "高一(03)班"]
    for i in range(24):
        sheet.append([classes[i % 4], name(100 + i)])
    book.save(path)


def write_template(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.append(["年级", "班号", "姓名", "座号", "考号"])
    for i in range(12):
        sheet.append(["一", i % 2 + 1, name(200 + i), i + 1, "2026%04d" % i])
    book.save(path)


def main():
    out = sys.argv[1]
    write_title(os.path.join(out, "title.xlsx"))
    write_sheets(os.path.join(out, "sheets.xlsx"))
    write_mixed(os.path.join(out, "mixed.xlsx"))
    write_template(os.path.join(out, "template.xlsx"))


if __name__ == "__main__":
    main()
