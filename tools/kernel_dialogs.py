#!/usr/bin/env python3
"""The kernels hold no dialog: model, calc and checks call no sheet, question
or view area of the window.

Two looks:
  - the sources of src/model, src/calc and src/checks include none of the
    window's headers (platform/sheets.h, ui/view_area.h, sheets/...);
  - the libraries built from them (given as archives) reference none of the
    functions those headers declare, nor the question Answer_is_Yes: a call
    through another header would still show as an undefined symbol.

A kernel that must ask calls a hook slot that the window's libraries fill at
start-up (the design code's question: GlobalDataHooks::confirm_norm_change).

Usage: tools/kernel_dialogs.py [--root DIR] [--nm NM] [ARCHIVE ...]
Exit 0 when both hold; else one line per finding and exit 1.
"""

import argparse
import os
import re
import subprocess
import sys

KERNELS = ("model", "calc", "checks")
WINDOW_HEADERS = ("platform/sheets.h", "ui/view_area.h")
WINDOW_FOLDERS = ("sheets", "shell")
QUESTIONS = {"Answer_is_Yes"}


def declared_functions(path):
    """Names of the functions a header declares at namespace level."""
    with open(path, encoding="utf-8") as f:
        text = re.sub(r"//[^\n]*|/\*.*?\*/", "", f.read(), flags=re.S)
    names, depth = set(), 0
    for line in text.split("\n"):
        if depth == 0:
            m = re.match(r"^[\w:<>,*& ]*?[\w>*&]\s+[*&]*(\w+)\s*\(", line)
            if m and m.group(1) not in ("operator", "return"):
                names.add(m.group(1))
        depth += line.count("{") - line.count("}")
    return names


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--root", default=os.path.dirname(here))
    ap.add_argument("--nm", default="nm")
    ap.add_argument("archives", nargs="*")
    a = ap.parse_args()
    src = os.path.join(a.root, "src")
    faults = []

    include = re.compile(r'^\s*#\s*include\s+"((?:' + "|".join(WINDOW_FOLDERS) + r')/[^"]+|'
                         + "|".join(re.escape(h) for h in WINDOW_HEADERS) + r')"', re.M)
    for lib in KERNELS:
        for fn in sorted(os.listdir(os.path.join(src, lib))):
            if not fn.endswith((".cpp", ".h")):
                continue
            with open(os.path.join(src, lib, fn), encoding="utf-8") as f:
                for m in include.finditer(f.read()):
                    faults.append(f"src/{lib}/{fn} includes the window's {m.group(1)}")

    window = set(QUESTIONS)
    for h in WINDOW_HEADERS:
        window |= declared_functions(os.path.join(src, h))
    for folder in WINDOW_FOLDERS:
        for fn in sorted(os.listdir(os.path.join(src, folder))):
            if fn.endswith(".h"):
                window |= declared_functions(os.path.join(src, folder, fn))
    if len(window) < 100:
        faults.append(f"only {len(window)} window functions found: the headers were not read")

    for archive in a.archives:
        out = subprocess.run([a.nm, "-C", "-u", archive], capture_output=True, text=True, check=True).stdout
        seen = set()
        for line in out.split("\n"):
            m = re.match(r"^\s*U\s+(?:[\w:]+::)?(\w+)\(", line)
            if m and m.group(1) in window and m.group(1) not in seen:
                seen.add(m.group(1))
                faults.append(f"{os.path.basename(archive)} calls the window's {m.group(1)}")

    for f in faults:
        print(f)
    print(f"{len(window)} window functions, {len(a.archives)} libraries: {len(faults)} findings", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
