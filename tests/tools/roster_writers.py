#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes one roster of 150 students as .xlsx with openpyxl and with xlsxwriter, the way an
office fills in the template: texts for grade and name, numbers for class and seat, exam numbers
as numbers formatted 00000000 (shown 00101001), a few seats typed as text, a header with a note
column beyond E. Also writes expected.tsv: the text every cell (A..F, row by row) must show.

Usage: roster_writers.py OUTDIR
"""
import os
import sys

import openpyxl
import xlsxwriter

HEADER = ["年级", "班号", "姓名", "座号", "考号", "备注"]
SURNAMES = ["张", "王", "李", "赵", "刘", "陈", "欧阳", "司马"]
GIVEN = ["伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "洋", "艳", "勇", "军", "杰"]


def students():
    for i in range(150):
        grade = ["初一", "初二", "初三"][i // 50]
        class_number = (i // 25) % 2 + 1
        name = SURNAMES[i % 8] + " " + GIVEN[i % 13] if i % 11 == 0 else SURNAMES[i % 8] + GIVEN[i % 13]
        seat = str(i % 25 + 1) if i % 9 == 0 else i % 25 + 1  # some typed as text
        exam = 101001 + i
        note = "转入" if i % 30 == 7 else None
        yield [grade, class_number, name, seat, exam, note]


def shown(row):
    texts = []
    for col, value in enumerate(row):
        if value is None:
            texts.append("")
        elif col == 4:
            texts.append("%08d" % value)
        else:
            texts.append(str(value))
    return texts


def write_openpyxl(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "名册"
    sheet.append(HEADER)
    for row in students():
        sheet.append(row)
        sheet.cell(row=sheet.max_row, column=5).number_format = "00000000"
    book.create_sheet("说明").append(["本表不导入"])
    book.save(path)


def write_xlsxwriter(path):
    book = xlsxwriter.Workbook(path)
    sheet = book.add_worksheet("名册")
    padded = book.add_format({"num_format": "00000000"})
    sheet.write_row(0, 0, HEADER)
    for r, row in enumerate(students(), start=1):
        for c, value in enumerate(row):
            if value is None:
                continue
            if isinstance(value, str):
                sheet.write_string(r, c, value)
            else:
                sheet.write_number(r, c, value, padded if c == 4 else None)
    book.add_worksheet("说明").write_string(0, 0, "本表不导入")
    book.close()


def main():
    out = sys.argv[1]
    write_openpyxl(os.path.join(out, "openpyxl.xlsx"))
    write_xlsxwriter(os.path.join(out, "xlsxwriter.xlsx"))
    with open(os.path.join(out, "expected.tsv"), "w", encoding="utf-8") as f:
        f.write("\t".join(HEADER) + "\n")
        for row in students():
            f.write("\t".join(shown(row)) + "\n")


main()
