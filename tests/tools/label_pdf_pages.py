# SPDX-License-Identifier: GPL-3.0-or-later
"""Lists the pages of a PDF with their size, text and words, as JSON on stdout.

Usage: label_pdf_pages.py FILE.pdf

Output: [{"width": 595.3, "height": 841.9, "text": "...", "words": [...], "ink": [...]}].
Everything is in points from the page's top left corner. "text" is pdftotext's with the layout
kept, so a line of the page is a line of the text. "words" are pdftotext's words with their boxes:
{"text", "left", "right", "top", "bottom"}; they include text that the page clips away. "ink" is
what a print shows: per row of points, [first, last] column of dark pixels, or null for a blank
row, from the page rendered at 72 dpi.
"""
import html
import json
import os
import re
import subprocess
import sys
import tempfile


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, check=True).stdout


def ink_rows(path, number):
    with tempfile.TemporaryDirectory() as folder:
        run("pdftoppm", "-gray", "-r", "72", "-f", number, "-l", number, "-singlefile", path,
            os.path.join(folder, "page"))
        with open(os.path.join(folder, "page.pgm"), "rb") as f:
            data = f.read()
    magic, width, height, _maxval, pixels = data.split(maxsplit=4)
    assert magic == b"P5"
    width, height = int(width), int(height)
    rows = []
    for y in range(height):
        dark = [x for x, v in enumerate(pixels[y * width : (y + 1) * width]) if v < 128]
        rows.append([dark[0], dark[-1]] if dark else None)
    return rows


def pages(path):
    info = run("pdfinfo", "-f", "1", "-l", "100000", path)
    sizes = re.findall(r"^Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+)", info, re.M)
    boxes = run("pdftotext", "-bbox", path, "-").split("<page ")[1:]
    result = []
    for (number, width, height), box in zip(sizes, boxes):
        words = [{"text": html.unescape(text), "left": float(x0), "top": float(y0),
                  "right": float(x1), "bottom": float(y1)}
                 for x0, y0, x1, y1, text in re.findall(
                     r'xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
                     box)]
        result.append({
            "width": float(width),
            "height": float(height),
            "text": run("pdftotext", "-layout", "-f", number, "-l", number, path, "-"),
            "words": words,
            "ink": ink_rows(path, number),
        })
    return result


if __name__ == "__main__":
    json.dump(pages(sys.argv[1]), sys.stdout, ensure_ascii=False)
