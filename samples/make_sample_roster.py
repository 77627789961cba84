#!/usr/bin/env python3
"""Writes samples/示例名册.xls: about 600 made-up students in three grades, as a filled-in roster
template, saved by LibreOffice from a CSV so that it is a file a real spreadsheet program made.

Usage: python3 samples/make_sample_roster.py   (needs soffice from libreoffice-calc-nogui)
"""
import csv
import os
import random
import shutil
import subprocess
import tempfile

SURNAMES = "王李张刘陈杨黄赵吴周徐孙马朱胡郭何林罗高郑梁谢宋唐许韩冯邓曹彭曾萧田董潘袁蔡蒋余于杜叶程魏苏吕丁任沈姚卢"
GIVEN = "子涵雨欣浩然梓轩思远嘉怡俊杰晓彤宇航佳琪博文诗雨明哲欣怡天佑若曦泽宇可馨一鸣语嫣志强静怡家豪安琪文博心怡"
GRADES = ["一", "二", "三"]
CLASSES_PER_GRADE = 4
STUDENTS_PER_CLASS = 50


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    rng = random.Random(20261220)  # the same sample on every run
    rows = [["年级", "班号", "姓名", "座号", "考号"]]
    for g, grade in enumerate(GRADES, start=1):
        for c in range(1, CLASSES_PER_GRADE + 1):
            for s in range(1, STUDENTS_PER_CLASS + 1):
                name = rng.choice(SURNAMES) + "".join(rng.choice(GIVEN) for _ in range(rng.choice([1, 2])))
                rows.append([grade, str(c), name, str(s), f"2026{g}{c:02d}{s:03d}"])
    work = tempfile.mkdtemp()
    try:
        source = os.path.join(work, "示例名册.csv")
        with open(source, "w", encoding="utf-8", newline="") as f:
            csv.writer(f).writerows(rows)
        subprocess.run(["soffice", f"-env:UserInstallation=file://{work}/profile", "--headless",
                        "--infilter=CSV:44,34,76,1", "--convert-to", "xls:MS Excel 97",
                        "--outdir", work, source], check=True, stdout=subprocess.DEVNULL)
        shutil.copy(os.path.join(work, "示例名册.xls"), os.path.join(here, "示例名册.xls"))
    finally:
        shutil.rmtree(work)
    print(f"{len(rows) - 1} students written to samples/示例名册.xls")


if __name__ == "__main__":
    main()
