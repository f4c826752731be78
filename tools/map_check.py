#!/usr/bin/env python3
"""Checks the map of the code against the tree.

The map (src/README.md, the value index src/VALUES.md) names functions,
types and fields in backticks beside the files they live in. This script
takes every such pair and fails when the file does not exist or the name is
not in it (the file or its header / source sibling). A pair is formed within
one unit of the map:

  - a table row: every name of the row with every file of the row;
  - a numbered stop ("3. checks/check_runs.cpp `Run_Check_Pass`"): each name
    with the file written last before it (names before the first file with
    all files of the stop);
  - a bullet of a value block ("- derived: ..."), clause by clause (clauses
    split at a ";" outside parentheses): every name of the clause with every
    file of the clause.

A name is found when the file (or its .h/.cpp sibling) defines or declares
it (a function, type, field, enumerator or constant; a call or a comment is
not enough); for "Type::field" the last part is looked for. A name written
after a library ("calc `Run_Calculation`", and the names joined to it by
",", "or", "and", "with", "→") is looked for in that library's files
instead. Names holding "…", spaces or
other than identifier characters are not checked; clauses without a file
pair nothing.

Usage: tools/map_check.py [--root DIR] [MAP.md ...]
Exit 0 when every pair holds; else one line per fault and exit 1. Each fault
names the files of src/ that do hold the name, so the map can be mended.
"""

import argparse
import os
import re
import sys

PATH_RE = re.compile(r"(?<![\w/.])((?:src/|tests/|tools/|app/|data/)?[a-z_0-9]+/[\w./-]*\w\.(?:cpp|h|py|sh|DEF))\b")
NAME_RE = re.compile(r"`([^`]+)`")
IDENT_RE = re.compile(r"^[A-Za-z_]\w*(?:(?:::|\.)\w+)*(?:\(\))?$")
LIBS = None


def libraries(root):
    global LIBS
    if LIBS is None:
        src = os.path.join(root, "src")
        LIBS = {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))}
    return LIBS


def resolve(root, path):
    """The repository path of a file written in the map (src/ implied)."""
    first = path.split("/", 1)[0]
    if first in ("src", "tests", "tools", "app", "data"):
        return path
    if first in libraries(root):
        return "src/" + path
    return None


_texts = {}


def text_of(root, rel):
    if rel not in _texts:
        try:
            with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                _texts[rel] = f.read()
        except OSError:
            _texts[rel] = None
    return _texts[rel]


def siblings(rel):
    stem, ext = os.path.splitext(rel)
    out = [rel]
    if ext == ".cpp":
        out.append(stem + ".h")
    elif ext == ".h":
        out.append(stem + ".cpp")
    return out


def name_key(name):
    name = name.removesuffix("()")
    return re.split(r"::|\.", name)[-1]


def _no_comments(t):
    return re.sub(r"//[^\n]*|/\*.*?\*/", "", t, flags=re.S)


def _definition(name):
    key = re.escape(name_key(name))
    ty = r"(?!(?:return|else|case|new|delete|throw|co_return)\b)[\w:<>,*&\[\]]+(?:[ \t]+(?!(?:return|else)\b)[\w:<>,*&\[\]]+)*"
    return re.compile(
        r"^[ \t]*(?:" + ty + r"[ \t*&]+)(?:\w+::)*" + key + r"\s*\("          # function
        r"|^(?:\w+::)+" + key + r"\s*\("                                       # constructor
        r"|^[ \t]*(?:template\s*<[^>]*>\s*)?(?:struct|class|enum|union)\s+(?:class\s+)?" + key + r"\b"
        r"|^[ \t]*(?:" + ty + r"[ \t*&]+)" + key + r"\b\s*(?:=|\{|;|\[|,)"     # variable, field
        r"|^[ \t]*(?!return\b)[\w:]+<[^;{}\n]*>[ \t*&]+" + key + r"\s*(?:=|\{|;)"  # field of a template type
        r"|^[ \t]*" + key + r"\s*(?:=|,|$)"                                     # enumerator
        r"|\(\s*\*\s*" + key + r"\s*\)\s*\("                                     # function pointer
        r"|\busing\s+" + key + r"\b|#define\s+" + key + r"\b"
        r"|[,(]\s*" + key + r"\s*(?:=[^,;]*)?[,;]",                              # enumerator in a line, 2nd field
        re.M)


def holds(root, rel, name):
    """The name is defined or declared in the file or its sibling."""
    pat = _definition(name)
    for f in siblings(rel):
        t = text_of(root, f)
        if t is not None and pat.search(_no_comments(t)):
            return True
    return False


_src_index = None


def where_defined(root, name):
    """Files of src/ holding the name, definitions first (a few)."""
    global _src_index
    if _src_index is None:
        _src_index = []
        for d, _, files in os.walk(os.path.join(root, "src")):
            for fn in files:
                if fn.endswith((".cpp", ".h")):
                    rel = os.path.relpath(os.path.join(d, fn), root)
                    _src_index.append((rel, text_of(root, rel)))
    pat = _definition(name)
    word = re.compile(r"\b" + re.escape(name_key(name)) + r"\b")
    defs = [rel for rel, t in _src_index if t and pat.search(_no_comments(t))]
    uses = [rel for rel, t in _src_index if t and word.search(t) and rel not in defs]
    return [r.removeprefix("src/") for r in defs[:4]] or [r.removeprefix("src/") + " (uses)" for r in uses[:3]]


def checkable(name):
    return IDENT_RE.match(name) is not None and "…" not in name


def split_clauses(text):
    out, cur, depth = [], "", 0
    for c in text:
        if c == "(":
            depth += 1
        elif c == ")":
            depth = max(0, depth - 1)
        if c == ";" and depth == 0:
            out.append(cur)
            cur = ""
        else:
            cur += c
    out.append(cur)
    return out


def tokens(text):
    """Names and files of a text in their order: ('name', x) or ('path', x)."""
    spans = []
    for m in NAME_RE.finditer(text):
        spans.append((m.start(), "name", m.group(1)))
    code = NAME_RE.sub(lambda m: " " * len(m.group(0)), text)
    for m in PATH_RE.finditer(code):
        spans.append((m.start(), "path", m.group(1)))
    spans.sort()
    return [(k, v) for _, k, v in spans]


def units(lines):
    """(line number, kind, text, table header) of each unit of the map."""
    i = 0
    header = None
    while i < len(lines):
        line = lines[i]
        start = i + 1
        if line.startswith("|") and not re.match(r"^\|[-| ]+\|$", line):
            if i + 1 < len(lines) and re.match(r"^\|[-| ]+\|$", lines[i + 1]):
                header = [c.strip() for c in line.strip().strip("|").split("|")]
                i += 1
                continue
            yield start, "row", line, header
            i += 1
            continue
        m = re.match(r"^(\d+\.|- )\s", line)
        if m:
            text = line
            i += 1
            while i < len(lines) and lines[i].startswith("  ") and lines[i].strip():
                text += " " + lines[i].strip()
                i += 1
            yield start, "stop" if m.group(1)[0].isdigit() else "bullet", text, None
            continue
        i += 1


def lib_names(root, text):
    """Names written after a library ("calc `Run_Calculation`", and the names
    that follow it joined by ",", "or", "and", "with", "→")."""
    out = []
    libs = libraries(root)
    pos = 0
    for m in re.finditer(r"\b([a-z]+) `([^`]+)`", text):
        if m.group(1) not in libs:
            continue
        lib = m.group(1)
        out.append((m.group(2), lib))
        pos = m.end()
        while True:
            n = re.match(r"(?:,| or| and| with| →)? *`([^`]+)`", text[pos:])
            if not n:
                break
            out.append((n.group(1), lib))
            pos += n.end()
    return out


def lib_holds(root, lib, name):
    d = os.path.join(root, "src", lib)
    return any(holds(root, f"src/{lib}/{fn}", name) for fn in sorted(os.listdir(d)) if fn.endswith((".cpp", ".h")))


def pairs(unit_kind, text, header=None):
    if unit_kind == "row" and header is not None:
        cells = [c.strip() for c in text.strip().strip("|").split("|")]
        if "file" not in header and "declared in" in header:
            # A table of hook tables: the table's name with its declaring file.
            paths = [v for k, v in tokens(cells[header.index("declared in")]) if k == "path"]
            for k, v in tokens(cells[0]):
                if k == "name" and paths:
                    yield v, paths
            return
    if unit_kind == "stop":
        toks = tokens(text)
        paths = [v for k, v in toks if k == "path"]
        last = None
        for k, v in toks:
            if k == "path":
                last = v
            elif last is not None:
                yield v, [last]
            elif paths:
                yield v, paths
        return
    parts = [text] if unit_kind == "row" else split_clauses(text)
    for part in parts:
        toks = tokens(part)
        paths = [v for k, v in toks if k == "path"]
        if not paths:
            continue
        for k, v in toks:
            if k == "name":
                yield v, paths


def check(root, map_path):
    faults, count = [], 0
    with open(map_path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    rel_map = os.path.relpath(map_path, root)
    for line_no, kind, text, header in units(lines):
        for path in {v for k, v in tokens(text) if k == "path"}:
            rel = resolve(root, path)
            if rel is not None and text_of(root, rel) is None:
                faults.append(f"{rel_map}:{line_no}: file {path} does not exist")
        for name, lib in lib_names(root, text):
            if not checkable(name):
                continue
            count += 1
            if not lib_holds(root, lib, name):
                found = where_defined(root, name)
                faults.append(f"{rel_map}:{line_no}: `{name}` is not in {lib}/"
                              f" — {'in ' + ', '.join(found) if found else 'nowhere in src/'}")
        in_lib = {n for n, _ in lib_names(root, text)}
        for name, paths in pairs(kind, text, header):
            if name in in_lib:
                continue
            if not checkable(name):
                continue
            rels = [resolve(root, p) for p in paths]
            rels = [r for r in rels if r is not None and text_of(root, r) is not None]
            if not rels:
                continue
            count += 1
            if not any(holds(root, r, name) for r in rels):
                found = where_defined(root, name)
                faults.append(f"{rel_map}:{line_no}: `{name}` is not in {', '.join(paths)}"
                              f" — {'in ' + ', '.join(found) if found else 'nowhere in src/'}")
    return faults, count


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--root", default=os.path.dirname(here))
    ap.add_argument("maps", nargs="*")
    a = ap.parse_args()
    maps = a.maps or [p for p in (os.path.join(a.root, "src", "README.md"), os.path.join(a.root, "src", "VALUES.md"))
                      if os.path.exists(p)]
    total, faults = 0, []
    for m in maps:
        fl, n = check(a.root, m)
        faults += fl
        total += n
    for fl in faults:
        print(fl)
    print(f"{total} name/file pairs checked, {len(faults)} faults", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
