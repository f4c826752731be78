#!/usr/bin/env python3
"""Structs and classes of src/ whose data members are callbacks.

A member counts as a callback slot when its type is a function pointer
("R (*name)(...)"), a std::function, or a type alias of either declared in
src/. Prints one line per struct: library, file, line, name, slot count and
whether src/README.md lists it among the hook tables; ends with the totals.

  tools/callback_structs.py                    every library
  tools/callback_structs.py base views         the libraries named
  tools/callback_structs.py --unlisted ...     only structs the map does not list
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")

ALIAS_FN = re.compile(
    r"\busing\s+(\w+)\s*=\s*(?:std::function\s*<|[^;]*\(\s*\*\s*\)\s*\()")
TYPEDEF_FN = re.compile(r"\btypedef\s+[^;]*\(\s*\*\s*(\w+)\s*\)\s*\(")
HEAD = re.compile(r"\b(struct|class)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(?:final\s*)?(?::[^{;]*)?\{")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    return text


def top_level_statements(body):
    """Statements of a struct body at its own depth (nested bodies dropped)."""
    out, cur, depth, paren = [], [], 0, 0
    for ch in body:
        if ch == "{":
            depth += 1
            if depth == 1:
                cur.append("{}")
            continue
        if ch == "}":
            depth -= 1
            if depth == 0:
                # a function body or nested type ends a statement
                stmt = "".join(cur).strip()
                if "(" in stmt or re.match(r"(struct|class|union|enum)\b", stmt):
                    out.append(stmt)
                    cur = []
            continue
        if depth:
            continue
        if ch == "(":
            paren += 1
        elif ch == ")":
            paren -= 1
        if ch == ";" and paren == 0:
            out.append("".join(cur).strip())
            cur = []
        else:
            cur.append(ch)
    return out


def is_slot(stmt, aliases):
    s = re.sub(r"^(public|private|protected)\s*:", "", stmt).strip()
    s = re.sub(r"\s+", " ", s)
    if not s or s.startswith(("using ", "typedef ", "friend ", "static_assert")):
        return False
    if re.match(r"(static\s+)?(inline\s+)?(constexpr\s+)?(struct|class|enum|union)\b", s):
        return False
    if s.startswith("static ") and "constexpr" not in s:
        return False  # a static member is no per-object slot
    if re.search(r"\(\s*\*\s*\w+\s*\)\s*\(", s):
        return True
    if re.match(r"(const\s+)?std::function\s*<", s):
        return True
    m = re.match(r"(?:const\s+)?(?:\w+::)*(\w+)\s+\w+\s*(=.*|\{.*)?$", s)
    return bool(m and m.group(1) in aliases)


def main(argv):
    unlisted_only = "--unlisted" in argv
    libs = [a for a in argv if not a.startswith("--")]
    files = []
    for lib in sorted(os.listdir(SRC)):
        d = os.path.join(SRC, lib)
        if not os.path.isdir(d) or (libs and lib not in libs):
            continue
        for f in sorted(os.listdir(d)):
            if f.endswith((".h", ".cpp")):
                files.append((lib, os.path.join(d, f)))
    aliases = set()
    texts = {}
    for lib in sorted(os.listdir(SRC)):
        d = os.path.join(SRC, lib)
        if not os.path.isdir(d):
            continue
        for f in os.listdir(d):
            if f.endswith((".h", ".cpp")):
                with open(os.path.join(d, f), encoding="utf-8", errors="replace") as fh:
                    t = strip_comments(fh.read())
                texts[os.path.join(d, f)] = t
                aliases.update(ALIAS_FN.findall(t))
                aliases.update(TYPEDEF_FN.findall(t))
    with open(os.path.join(SRC, "README.md"), encoding="utf-8") as fh:
        readme = fh.read()
    hook_section = readme.split("### Hook tables and where they are filled", 1)[-1].split("## Glossary", 1)[0]
    listed = set(re.findall(r"^\| `([^`]+)`(?:, `([^`]+)`)?", hook_section, flags=re.M))
    listed = {n for pair in listed for n in pair if n}
    n_structs = n_slots = 0
    for lib, path in files:
        t = texts[path]
        for m in HEAD.finditer(t):
            start = m.end()
            depth, i = 1, start
            while i < len(t) and depth:
                depth += {"{": 1, "}": -1}.get(t[i], 0)
                i += 1
            slots = sum(is_slot(s, aliases) for s in top_level_statements(t[start:i - 1]))
            if not slots:
                continue
            name = m.group(2)
            is_listed = name in listed
            if unlisted_only and is_listed:
                continue
            line = t.count("\n", 0, m.start()) + 1
            n_structs += 1
            n_slots += slots
            print(f"{lib}\t{os.path.relpath(path, SRC)}:{line}\t{name}\t{slots}\t{'listed' if is_listed else '-'}")
    print(f"callback structs: {n_structs}, slots: {n_slots}")


if __name__ == "__main__":
    main(sys.argv[1:])
