#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The includes of src/ against the README's table of folders ("How the code is organised"):
every folder of src/ has a row, a file includes only its own folder and the folders its row
names, and the rows make no circle. Prints each breach; exit status 1 if there is one."""
import os
import re
import sys

source, readme = sys.argv[1], sys.argv[2]

allowed = {}
text = open(readme, encoding='utf-8').read()
section = text.split('## How the code is organised', 1)[1].split('\n## ', 1)[0]
for line in section.splitlines():
    cells = [c.strip() for c in line.strip().strip('|').split('|')]
    folder = re.fullmatch(r'`(\w+)/`', cells[0]) if len(cells) == 3 else None
    if folder:
        allowed[folder.group(1)] = set(re.findall(r'`(\w+)/`', cells[2]))

breaches = []
folders = sorted(d for d in os.listdir(source) if os.path.isdir(os.path.join(source, d)))
for folder in folders:
    if folder not in allowed:
        breaches.append(f'src/{folder}/ has no row in the README\'s table')
        continue
    for name in sorted(os.listdir(os.path.join(source, folder))):
        path = os.path.join(source, folder, name)
        for number, line in enumerate(open(path, encoding='utf-8'), 1):
            included = re.match(r'#include "(\w+)/', line)
            if included and included.group(1) != folder and \
                    included.group(1) not in allowed[folder]:
                breaches.append(f'src/{folder}/{name}:{number} includes {included.group(1)}/, '
                                f'which the table does not let {folder}/ include')

# A circle among the rows: a folder that reaches itself through what it may include.
def reaches(start, goal, seen):
    for below in allowed.get(start, ()):
        if below == goal or (below not in seen and reaches(below, goal, seen | {below})):
            return True
    return False
for folder in sorted(allowed):
    if reaches(folder, folder, {folder}):
        breaches.append(f'{folder}/ may include itself through the folders its row names')

for breach in breaches:
    print(breach)
sys.exit(1 if breaches else 0)
