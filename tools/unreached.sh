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
# Prints the unreached functions per library; those of the subjects that
# src/README.md lists as having no caller in this program are marked
# "(listed)". The last line is
#   unreached outside the listed Parts: N of M functions (P %)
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

# Every non-inline function defined in an object of src/: library, object, symbol.
for lib_dir in "$dir"/src/*/CMakeFiles/brth_*.dir; do
    lib="$(basename "$lib_dir" .dir)"
    lib="${lib#brth_}"
    find "$lib_dir" -name '*.o' | sort | while read -r obj; do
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
# section "Parts without a caller in this program" of src/README.md; a name
# ending in .cpp is a source file (lib/file.cpp), any other a function.
awk '/^## Parts without a caller in this program/ { on = 1; next } /^## / { on = 0 } on' "$root/src/README.md" |
    grep -o '`[^`]*`' | tr -d '`' >"$work/listed" || true

python3 - "$work" <<'EOF'
import collections, os, subprocess, sys
work = sys.argv[1]
def lines(name):
    with open(os.path.join(work, name)) as f:
        return [l.rstrip("\n").split("\t") for l in f if l.strip()]
defined = lines("defined")
dropped = {(o, s) for o, s in lines("dropped")}
linked = {(l, o) for l, o in lines("linked")}
listed = [l[0] for l in lines("listed")]
listed_files = {n for n in listed if n.endswith(".cpp")}
listed_functions = [n for n in listed if not n.endswith(".cpp")]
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
    return not (sym.startswith("_GLOBAL__") or "[clone" in name or "{lambda" in name
                or qualified.startswith(("std::", "__gnu_cxx::", "__static_initialization"))
                or "<" in qualified.replace("operator<", "operator"))
for lib, obj, sym, section in defined:
    if not counted(sym, demangled.get(sym, sym)):
        continue
    total += 1
    if (lib, obj) in linked and (obj, section) not in dropped:
        continue
    name = demangled.get(sym, sym)
    source = lib + "/" + obj[:-2] if obj.endswith(".o") else obj
    # The name as src/README.md writes it: no anonymous namespace (a file's
    # own helper is listed by its bare name) and no ABI tag.
    bare = name.replace("(anonymous namespace)::", "").replace("[abi:cxx11]", "").split("(")[0]
    is_listed = source in listed_files or any(bare == f or bare.endswith("::" + f) for f in listed_functions)
    if not is_listed:
        outside += 1
    per_lib[lib].append((source, name, is_listed, (lib, obj) not in linked))
for lib in sorted(per_lib):
    entries = per_lib[lib]
    print(f"== {lib}: {len(entries)} unreached ({sum(1 for e in entries if not e[2])} outside the listed Parts)")
    for source, name, is_listed, unlinked in sorted(entries):
        marks = (" (listed)" if is_listed else "") + (" (object not linked)" if unlinked else "")
        print(f"  {source}: {name}{marks}")
share = 100.0 * outside / total if total else 0.0
print(f"unreached outside the listed Parts: {outside} of {total} functions ({share:.1f} %)")
EOF
