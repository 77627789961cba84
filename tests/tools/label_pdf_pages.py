"""Lists the pages of a PDF with their size, text and words, as JSON on stdout.

Usage: label_pdf_pages.py FILE.pdf

Output: [{"width": 595.3, "height": 841.9, "text": "...", "words": [{"text": ..., "bottom": ...}]}];
sizes and word bottoms (distance of the word's lower edge from the page's top) in points; the text
is pdftotext's with the layout kept, so a line of the page is a line of the text.
"""
import html
import json
import re
import subprocess
import sys


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, check=True).stdout


def pages(path):
    info = run("pdfinfo", "-f", "1", "-l", "100000", path)
    sizes = re.findall(r"^Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+)", info, re.M)
    boxes = run("pdftotext", "-bbox", path, "-").split("<page ")[1:]
    result = []
    for (number, width, height), box in zip(sizes, boxes):
        words = [{"text": html.unescape(text), "bottom": float(bottom)}
                 for bottom, text in re.findall(r'yMax="([\d.]+)">([^<]*)</word>', box)]
        result.append({
            "width": float(width),
            "height": float(height),
            "text": run("pdftotext", "-layout", "-f", number, "-l", number, path, "-"),
            "words": words,
        })
    return result


if __name__ == "__main__":
    json.dump(pages(sys.argv[1]), sys.stdout, ensure_ascii=False)
