#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a user might write instead of the program: Python with xlwt writing the same two
workbooks (the roster export and the label workbook) from the same exam workspace. An honest
comparison for the benchmarks, not a test: it reads mingce.mdb, jilu.ini and set.ini as they are
and times each workbook from reading the roster to the saved file.

    peer_xlwt.py PROGRAM_FOLDER EXAM [REPETITIONS]
"""
import os
import sqlite3
import statistics
import sys
import tempfile
import time

import xlwt


def read_ini(path):
    """Sections of a GBK INI file as {section: {key: value}}."""
    sections, current = {}, None
    with open(path, encoding="gbk") as f:
        for line in f:
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                current = sections.setdefault(line[1:-1], {})
            elif current is not None and "=" in line:
                key, value = line.split("=", 1)
                current[key.strip()] = value.strip()
    return sections


def entries(comma_list):
    return [e for e in comma_list.split(",") if e]


def class_condition(label):
    """Grade and class number of a label such as 一(3)班 (grades past 九 in digits, 12(3)班)."""
    open_at = label.index("(")
    grade = "".join(str("一二三四五六七八九".index(c) + 1) if c in "一二三四五六七八九" else c
                    for c in label[:open_at])
    return int(grade), int(label[open_at + 1:label.index(")")])


def style(font="宋体", size=12, border=1, wrap=False):
    return xlwt.easyxf(
        "font: name %s, height %d; align: horiz center, vert bottom%s; "
        "borders: left %d, right %d, top %d, bottom %d"
        % (font, size * 20, ", wrap on" if wrap else "", border, border, border, border))


def write_export(db, jilu, settings, exam, target):
    book = xlwt.Workbook(encoding="utf-8")
    title = style("黑体", 20, 0, True)
    heading, cell = style("黑体", 14), style(size=14)
    locations = settings.get("考场地点", {})
    named = "" if "考试" in exam else "考试"
    for label in entries(jilu[exam]["班级组成"]):
        sheet = book.add_sheet(label)
        sheet.write_merge(0, 0, 0, 5, label + exam + named + "学生名册", title)
        sheet.row(0).height_mismatch = True
        sheet.row(0).height = 48 * 20
        for c, text in enumerate(["序号", "班级", "姓名", "考号", "考场", "考场地点"]):
            sheet.write(1, c, text, heading)
        rows = db.execute("SELECT 姓名,考号,考场 FROM 基本情况 WHERE 年级=? AND 班号=? "
                          "ORDER BY rowid", class_condition(label)).fetchall()
        widths = [4, 8, 4, 4, 4, 8]
        for k, (name, number, room) in enumerate(rows, 1):
            room = room or ""
            values = [str(k), label, name or "", number or "", room, locations.get(room, "")]
            for c, value in enumerate(values):
                sheet.write(k + 1, c, value, cell)
                widths[c] = max(widths[c], len(value.encode("gbk")))
        for c, w in enumerate(widths):
            sheet.col(c).width = int((w * 14 / 12 + 1) * 256)
    book.save(target)


def write_labels(db, settings, target):
    book = xlwt.Workbook(encoding="utf-8")
    heading, value = style("黑体", 18, 1, True), style(size=18, wrap=True)
    mark, cut = style(size=14, border=0, wrap=True), style(size=18, border=0)
    door_title, door_heading, door_cell = style("黑体", 100, 0), style("黑体", 20), style(size=20)
    rooms = [r for r in settings["考场设置"] if settings["考场设置"][r]]
    seats = [book.add_sheet(room) for room in rooms]
    doors = [book.add_sheet(room + "标签") for room in rooms]
    for j, room in enumerate(rooms, 1):
        sheet, counts, ranges = seats[j - 1], [], []
        classes = entries(settings["考场设置"][room])[:2]
        for slot, label in enumerate(classes):
            rows = db.execute("SELECT 姓名,考号 FROM 基本情况 WHERE 年级=? AND 班号=? AND 考场=? "
                              "ORDER BY rowid", class_condition(label) + (room,)).fetchall()
            counts.append(len(rows))
            ranges.append((rows[0][1], rows[-1][1]) if rows else ("", ""))
            first = 4 * slot
            for p, (name, number) in enumerate(rows, 1):
                top = 3 * p - 3
                for c, (head, text) in enumerate(zip(["班级", "姓名", "考号"], [label, name, number])):
                    sheet.write(top, first + c, head, heading)
                    sheet.write(top + 1, first + c, text, value)
                sheet.write_merge(top + 2, top + 2, max(first - 1, 0), first + 2, "- - - -", cut)
                if slot == 0:
                    sheet.write_merge(top, top + 1, 3, 3, "第\r\n%d\r\n考\r\n场\r\n%02d" % (j, p),
                                      mark)
                for r in (top, top + 1, top + 2):
                    sheet.row(r).height_mismatch = True
                    sheet.row(r).height = 52 * 20
        sheet.set_portrait(True)
        door = doors[j - 1]
        door.write_merge(0, 0, 0, 3, room, door_title)
        teachers = entries(settings["监考设置"].get(room + "老师", ""))
        for c, text in enumerate(["考试班级", "人数", "起止考号", "监考老师"]):
            door.write(2, c, text, door_heading)
        for i, label in enumerate(classes):
            door.write(3 + i, 0, label, door_cell)
            door.write(3 + i, 1, str(counts[i]), door_cell)
            door.write(3 + i, 2, "%s - %s" % ranges[i], door_cell)
            door.write(3 + i, 3, teachers[i] if i < len(teachers) else "", door_cell)
        door.set_portrait(False)
    book.save(target)


def main():
    folder, exam = sys.argv[1], sys.argv[2]
    repetitions = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    workspace = os.path.join(folder, exam)
    out = tempfile.mkdtemp()
    runs = {"label workbook": [], "roster export": []}
    for _ in range(repetitions):
        for name in runs:
            started = time.perf_counter()
            db = sqlite3.connect(os.path.join(workspace, "mingce.mdb"))
            settings = read_ini(os.path.join(workspace, "set.ini"))
            if name == "label workbook":
                write_labels(db, settings, os.path.join(out, "labels.xls"))
            else:
                jilu = read_ini(os.path.join(folder, "jilu.ini"))
                write_export(db, jilu, settings, exam, os.path.join(out, "roster.xls"))
            db.close()
            runs[name].append((time.perf_counter() - started) * 1000)
    for name, times in runs.items():
        print("peer xlwt %-15s median %7.1f ms  range %.1f-%.1f ms  (%d runs)"
              % (name, statistics.median(times), min(times), max(times), len(times)))


if __name__ == "__main__":
    main()
