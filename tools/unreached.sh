#!/usr/bin/env bash
# Functions of src/ that the program never references.
#
# Builds brth alone in Release with one section per function and lets the
# linker drop every section nothing refers to (--gc-sections, each dropped
# section printed). A function counts as unreached when its section was
# dropped or its object file was never linked at all. Inline functions and
# template instances (weak symbols), static initialisers and compiler clones
# are not counted; calls are kept as calls (no inlining, no clones), so that a
# function the program calls is never counted as unreached.
#
# Prints the unreached functions per library, each as "lib/file.cpp: name(
# parameters)"; those of the subjects that src/NO-CALLER.md lists as having no
# caller in this program are marked "(listed)". The list names a source file
# (every function of it), a function name (every function of that name) or,
# for a function whose name others share, the function in the form printed
# here. The symbols of one constructor or destructor (complete, base,
# deleting) are one function, reached when one of them is.
#
# The linker keeps a function that some kept code refers to, also when that
# code calls it only while a switch is on that nothing in the program sets.
# The section "Parts behind a switch nothing sets" of src/NO-CALLER.md names
# such subjects, the functions that set their switch (which must stay
# unreached) and the functions through which the program enters them. From
# the relocations of the linked objects the script builds the graph of what
# refers to what and counts a function as behind a switch when the program
# reaches it only through those entries. It prints those functions, then one
# line per subject with its reason, and ends with
#   reached only behind a switch nothing sets: K of M functions (P %)
#   unreached outside the listed Parts: N of M functions (P %)
#
# A listed name that the program reaches after all (a listed function, or a
# function of a listed file, that the linker keeps), a listed function with
# its file and parameters that no function answers to, and a switch that a
# function the program reaches sets, make the script fail: it names them on
# standard error and ends with 1. The lists hold only what nothing reaches.
#
#   tools/unreached.sh              build dir build-unreached/, 3 jobs
#   JOBS=2 BUILD_DIR=/tmp/x tools/unreached.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${BUILD_DIR:-$root/build-unreached}"
jobs="${JOBS:-3}"

# A call the optimiser expands inline, or redirects to a specialised clone,
# leaves no reference to the function itself: the function would count as
# unreached although the program calls it. Calls stay calls here.
keep_calls="-fno-inline -fno-partial-inlining -fno-ipa-sra -fno-ipa-cp -fno-ipa-icf"

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRTH_TESTS=OFF -DBRTH_BENCH=OFF \
    "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS="-ffunction-sections -fdata-sections $keep_calls" \
    -DCMAKE_EXE_LINKER_FLAGS="-Wl,--gc-sections -Wl,--print-gc-sections -Wl,-Map=$dir/brth.map" >/dev/null
rm -f "$dir/app/brth"
cmake --build "$dir" -j "$jobs" --target brth >"$dir/unreached-build.log" 2>&1 || {
    tail -30 "$dir/unreached-build.log" >&2
    exit 1
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The objects of the program (the libraries' and main's) as the build system
# lists them for brth. A reused build folder still holds the objects of
# source files removed since; they are no part of the program and are not
# counted.
make_program="$(sed -n 's/^CMAKE_MAKE_PROGRAM:[A-Z]*=//p' "$dir/CMakeCache.txt")"
"${make_program:-ninja}" -C "$dir" -t inputs app/brth | grep -E '^(src/[^/]+/CMakeFiles/brth_[^/]+\.dir|app/CMakeFiles/brth\.dir)/.*\.o$' |
    sed "s|^|$dir/|" | sort >"$work/objects"

# Every non-inline function defined in an object of src/: library, object, symbol.
for lib_dir in "$dir"/src/*/CMakeFiles/brth_*.dir; do
    lib="$(basename "$lib_dir" .dir)"
    lib="${lib#brth_}"
    { grep -F "$lib_dir/" "$work/objects" || true; } | while read -r obj; do
        # objdump -t: flags in columns 18-24 (second one "w" for weak), then
        # the section, a tab, the size and the symbol.
        objdump -t "$obj" 2>/dev/null | awk -v lib="$lib" -v obj="$(basename "$obj")" '
            substr($0, 24, 1) == "F" && substr($0, 19, 1) != "w" {
                split(substr($0, 26), rest, "\t"); section = rest[1]
                if (section !~ /^\.text/) next
                n = split(rest[2], f, " "); print lib "\t" obj "\t" f[n] "\t" section
            }'
    done
done | sort -u >"$work/defined"

# Sections the linker dropped: ".text.<symbol>' in file '...(<object>)'".
grep -o "removing unused section '\.text[^']*' in file '[^']*'" "$dir/unreached-build.log" |
    sed -E "s/removing unused section '([^']*)' in file '[^(']*\(([^)]*)\)'/\2\t\1/" |
    sort -u >"$work/dropped" || true

# Objects the linker took from the libraries.
grep -oE "libbrth_[a-z]+\.a\([^)]*\.o\)" "$dir/brth.map" | sed -E 's/libbrth_([a-z]+)\.a\((.*)\)/\1\t\2/' |
    sort -u >"$work/linked" || true

# The files and functions of the listed subjects: backticked names in the
# section "Parts without a caller in this program" of src/NO-CALLER.md; a name
# ending in .cpp is a source file (lib/file.cpp), any other a function.
awk '/^## Parts without a caller in this program/ { on = 1; next } /^## / { on = 0 } on' "$root/src/NO-CALLER.md" |
    grep -o '`[^`]*`' | tr -d '`' >"$work/listed" || true

# The subjects behind a switch: one bullet line each of the section "Parts
# behind a switch nothing sets" of src/NO-CALLER.md.
awk '/^## Parts behind a switch nothing sets/ { on = 1; next } /^## / { on = 0 } on && /^- /' \
    "$root/src/NO-CALLER.md" >"$work/switched" || true

python3 - "$work" <<'EOF'
import collections, os, re, subprocess, sys
work = sys.argv[1]
def lines(name):
    with open(os.path.join(work, name)) as f:
        return [l.rstrip("\n").split("\t") for l in f if l.strip()]
defined = lines("defined")
dropped = {(o, s) for o, s in lines("dropped")}
linked = {(l, o) for l, o in lines("linked")}
listed = [l[0] for l in lines("listed")]
def std_short(text):
    # The standard strings as they are written in the source.
    return (text.replace("std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >",
                         "std::string")
            .replace("std::basic_string_view<char, std::char_traits<char> >", "std::string_view"))
def clean(name):
    # A demangled name as src/NO-CALLER.md writes it: no anonymous namespace
    # (a file's own helper is listed by its bare name), no ABI tag, the
    # standard strings short.
    return std_short(name.replace("(anonymous namespace)::", "").replace("[abi:cxx11]", ""))
def split_signature(name):
    # "Ns::f(int, double) const" -> ("Ns::f", "(int,double)const"); blanks do
    # not count in a parameter list.
    at = name.find("(", name.find("operator()") + len("operator()") if "operator()" in name else 0)
    if at < 0:
        return name, ""
    return name[:at], name[at:].replace(" ", "")
overload_entry = re.compile(r"([\w./-]+\.cpp): (.+\(.*\)(?: const)?)")
class Entry:
    # A listed name: a source file "lib/file.cpp" (every function of it), a
    # function name, qualified as far as needed ("Name", "Class::Name"), or
    # one function of a name that other functions share, with its file and
    # parameters: "lib/file.cpp: Name(int, double)".
    def __init__(self, text):
        self.text = text
        m = overload_entry.fullmatch(text)
        self.file = m.group(1) if m else (text if text.endswith(".cpp") else None)
        self.name, self.params = split_signature(m.group(2)) if m else (None if self.file else text, None)
    def matches(self, source, name):
        if self.name is None:
            return source == self.file
        bare, params = split_signature(clean(name))
        if not (bare == self.name or bare.endswith("::" + self.name)):
            return False
        return self.params is None or (source == self.file and params == self.params)
list_entries = [Entry(n) for n in listed]
def listed_by(source, name):
    # The entries of the list that name a function (an empty list: none).
    return [e.text for e in list_entries if e.matches(source, name)]
symbols = sorted({s for _, _, s, _ in defined})
demangled = dict(zip(symbols, subprocess.run(["c++filt"], input="\n".join(symbols), capture_output=True,
                                             text=True).stdout.split("\n")))
per_lib = collections.defaultdict(list)
total = outside = 0
def declarator(name):
    # The qualified name before the parameter list, without a return type.
    head = name.replace("(anonymous namespace)", "anonymous").split("(")[0]
    depth, cut = 0, 0
    for i, c in enumerate(head):
        depth += c == "<"
        depth -= c == ">"
        if c == " " and depth == 0:
            cut = i + 1
    return head[cut:]
def counted(sym, name):
    # Static initialisers, compiler clones, lambdas (part of the function
    # that holds them) and template instances (of the standard library's
    # templates or of our own) are not functions of their own here.
    qualified = declarator(name)
    # A template instance whose return type is a function's local class
    # ("f(int)::Corner* std::rotate<...>(...)") has that function's name
    # before its first parenthesis: it is told by the template after it.
    local_instance = re.search(r"\)::\w+[\s*&]+(const[\s*&]*)?[\w:]+<", name) is not None
    # So is one whose return type is a decltype ("decltype (...) std::construct_at<...>(...)").
    local_instance = local_instance or name.startswith("decltype")
    return not (sym.startswith("_GLOBAL__") or "[clone" in name or "{lambda" in name or local_instance
                or qualified.startswith(("std::", "__gnu_cxx::", "__static_initialization"))
                or "<" in qualified.replace("operator<", "operator"))
# A constructor or destructor has up to three symbols (complete, base and
# deleting), one function of the source: it is reached when one of them is.
def identity(lib, obj, sym):
    return (lib + "/" + obj[:-2] if obj.endswith(".o") else obj, clean(demangled.get(sym, sym)))
kept_functions = {identity(lib, obj, sym) for lib, obj, sym, section in defined
                  if (lib, obj) in linked and (obj, section) not in dropped}
seen = set()
for lib, obj, sym, section in defined:
    if not counted(sym, demangled.get(sym, sym)) or identity(lib, obj, sym) in seen:
        continue
    seen.add(identity(lib, obj, sym))
    total += 1
    if identity(lib, obj, sym) in kept_functions:
        continue
    name = demangled.get(sym, sym)
    source = lib + "/" + obj[:-2] if obj.endswith(".o") else obj
    is_listed = bool(listed_by(source, name))
    if not is_listed:
        outside += 1
    per_lib[lib].append((source, name, is_listed, (lib, obj) not in linked))
# A listed name must stand for code that nothing reaches: a listed function
# (or a function of a listed file) that the linker keeps is reached after all.
listed_but_reached = []
for lib, obj, sym, section in defined:
    name = demangled.get(sym, sym)
    if not counted(sym, name) or (lib, obj) not in linked or (obj, section) in dropped:
        continue
    source = lib + "/" + obj[:-2] if obj.endswith(".o") else obj
    by = listed_by(source, name)
    if by:
        listed_but_reached.append((source, clean(name), by[0]))
# An entry with its file and parameters that no function of the program
# answers to any more (renamed, moved or its parameters changed) would hide
# nothing, and the function it stood for would count as unlisted.
stale_entries = sorted({e.text for e in list_entries if e.params is not None} -
                       {e.text for lib, obj, sym, section in defined if counted(sym, demangled.get(sym, sym))
                        for e in list_entries if e.params is not None
                        and e.matches(lib + "/" + obj[:-2], demangled.get(sym, sym))})
for lib in sorted(per_lib):
    entries = per_lib[lib]
    print(f"== {lib}: {len(entries)} unreached ({sum(1 for e in entries if not e[2])} outside the listed Parts)")
    for source, name, is_listed, unlinked in sorted(entries):
        marks = (" (listed)" if is_listed else "") + (" (object not linked)" if unlinked else "")
        print(f"  {source}: {clean(name)}{marks}")

# ---- the graph of references between the sections of the linked objects
import re
objects = {}
with open(os.path.join(work, "objects")) as f:
    for path in (l.strip() for l in f if l.strip()):
        parts = path.split(os.sep)
        lib = next((d[len("brth_"):-len(".dir")] for d in parts if d.startswith("brth_") and d.endswith(".dir")), "app")
        objects[path] = (lib, os.path.basename(path))
linked_paths = [p for p, (lib, o) in objects.items() if (lib, o) in linked or lib == "app"]
section_head = re.compile(r"^\s*\[\s*(\d+)\]\s+(\S+)")
symbol_row = re.compile(r"^\s*\d+:\s+[0-9a-f]+\s+\S+\s+(\w+)\s+(\w+)\s+\w+\s+(\S+)\s+(\S+)")
reloc_head = re.compile(r"^Relocation section '\.rela?(\S*)'")
reloc_row = re.compile(r"^[0-9a-f]+\s+[0-9a-f]+\s+\S+\s+[0-9a-f]+\s+(\S+)")
local_defs = {}     # path -> symbol -> section
global_defs = {}    # symbol -> (path, section), strong definitions first
relocs = {}         # (path, section) -> referenced names (a symbol or a section of the object)
for path in linked_paths:
    out = subprocess.run(["readelf", "-W", "-S", "-s", "-r", path], capture_output=True, text=True).stdout
    names, defs, current = {}, {}, None
    mode = None
    for line in out.split("\n"):
        if line.startswith("Section Headers:"):
            mode = "sections"; continue
        if line.startswith("Symbol table"):
            mode = "symbols"; continue
        if line.startswith("Relocation section"):
            mode = "relocs"; m = reloc_head.match(line); current = (path, m.group(1)) if m else None; continue
        if mode == "sections":
            m = section_head.match(line)
            if m: names[m.group(1)] = m.group(2)
        elif mode == "symbols":
            m = symbol_row.match(line)
            if not m or m.group(3) in ("UND", "ABS", "COM") or m.group(1) not in ("FUNC", "OBJECT", "NOTYPE"):
                continue
            section = names.get(m.group(3))
            if not section: continue
            defs[m.group(4)] = section
            if m.group(2) != "LOCAL":
                strong = m.group(2) == "GLOBAL"
                known = global_defs.get(m.group(4))
                if known is None or (strong and not known[2]):
                    global_defs[m.group(4)] = (path, section, strong)
        elif mode == "relocs" and current:
            m = reloc_row.match(line)
            if m: relocs.setdefault(current, []).append(m.group(1))
    local_defs[path] = defs
def target(path, name):
    if name.startswith("."):
        return (path, name)
    if name in local_defs[path]:
        return (path, local_defs[path][name])
    known = global_defs.get(name)
    return (known[0], known[1]) if known else None
edges = collections.defaultdict(set)
for (path, section), refs in relocs.items():
    for name in refs:
        t = target(path, name)
        if t and t != (path, section):
            edges[(path, section)].add(t)
roots = {(p, s) for (p, s) in list(relocs) + [(p, sec) for p in linked_paths for sec in set(local_defs[p].values())]
         if s.startswith((".init_array", ".preinit_array", ".ctors", ".fini_array", ".dtors"))}
if "main" in global_defs:
    roots.add(global_defs["main"][:2])
def reach(cut=frozenset()):
    seen, todo = set(), [r for r in roots if r not in cut]
    while todo:
        node = todo.pop()
        if node in seen: continue
        seen.add(node)
        todo.extend(t for t in edges.get(node, ()) if t not in cut and t not in seen)
    return seen
reached = reach()

# The counted functions of the program, by the node that holds each.
by_path = {}
for path, (lib, obj) in objects.items():
    by_path[(lib, obj)] = path
functions = []   # (node, lib, source, name as listed)
for lib, obj, sym, section in defined:
    name = demangled.get(sym, sym)
    if not counted(sym, name):
        continue
    path = by_path.get((lib, obj))
    functions.append(((path, section), lib, lib + "/" + obj[:-2], clean(name)))
def named(names):
    # The nodes of the functions and files a line of the list names.
    nodes = set()
    for entry in map(Entry, names):
        nodes.update(node for node, lib, source, name in functions if entry.matches(source, name))
    return nodes
missing_in_graph = sum(1 for node, lib, *_ in functions if node[0] and (lib, os.path.basename(node[0])) in linked
                       and (os.path.basename(node[0]), node[1]) not in dropped and node not in reached)
if missing_in_graph:
    print(f"(the reference graph misses {missing_in_graph} functions the linker keeps)", file=sys.stderr)

switched_total = 0
subjects = []
with open(os.path.join(work, "switched")) as f:
    lines = [l.strip()[2:] for l in f if l.strip()]
print("== behind a switch nothing sets")
for line in lines:
    subject, _, rest = line.partition(": ")
    reason, _, names = rest.partition(" Switched on by ")
    setters_text, _, entries_text = names.partition("; entered through ")
    setters = re.findall(r"`([^`]*)`", setters_text)
    entries = re.findall(r"`([^`]*)`", entries_text)
    entry_nodes = named(entries)
    set_by_program = [setter for setter in setters if named([setter]) & reached]
    if set_by_program:
        subjects.append((subject, reason, None, set_by_program))
        continue
    behind = reached - reach(frozenset(entry_nodes))
    found = sorted((source, name) for node, lib, source, name in functions if node in behind)
    switched_total += len(found)
    for source, name in found:
        print(f"  {source}: {name} [{subject}]")
    subjects.append((subject, reason, len(found), []))
print("behind a switch nothing sets (linked, never run):")
for subject, reason, count, set_by in subjects:
    if count is None:
        print(f"  {subject}: SWITCHED ON by {', '.join(set_by)}, which the program reaches")
    else:
        print(f"  {subject}: {count} functions; {reason}")
share = 100.0 * switched_total / total if total else 0.0
print(f"reached only behind a switch nothing sets: {switched_total} of {total} functions ({share:.1f} %)")
share = 100.0 * outside / total if total else 0.0
print(f"unreached outside the listed Parts: {outside} of {total} functions ({share:.1f} %)")
# The lists hold only what nothing reaches: a listed name that is reached,
# or a switch that the program sets, fails the run.
switched_on = [(subject, set_by) for subject, reason, count, set_by in subjects if count is None]
if stale_entries:
    print("LISTED BUT NOT DEFINED (src/NO-CALLER.md):", file=sys.stderr)
    for text in stale_entries:
        print(f"  `{text}`", file=sys.stderr)
if listed_but_reached or switched_on:
    print("LISTED BUT REACHED (src/NO-CALLER.md):", file=sys.stderr)
    for source, name, by in sorted(listed_but_reached):
        print(f"  {source}: {name} (listed as `{by}`)", file=sys.stderr)
    for subject, set_by in switched_on:
        print(f"  switch of {subject}: set by {', '.join(set_by)}", file=sys.stderr)
if stale_entries or listed_but_reached or switched_on:
    sys.exit(1)
EOF
